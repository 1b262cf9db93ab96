// The save-slots file of the player manager: its path, its two forms and its reading.
#include "framework/formats/PakInterface.h"
#include "framework/formats/PakKeystream.h"
#include "framework/util/StringUtils.h"
#include "game/app/HSDB.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/SaveDomain.h"
#include "game/toolkit/XmlUtils.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/PathResolver.h"
#include "platform/folders/Folders.h"
#include "platform/log/Log.h"

#include <filesystem>
#include <tinyxml2.h>
#include <vector>

namespace Kite {

// Name of the file in the keystream form; GetSavePath puts the folders before it. The plain form
// below has a fixed relative path instead.
const char* const kSaveSlotsFileName = "SaveSlots.du3";
const char* const kPlainSaveSlotsPath = "Save/PlayerSlots.xml";

namespace {

const char* const kMakerFolder = "Quillfern Games/";

// The folder part of a path, without its last '/'.
std::string FolderOf(const std::string& path)
{
    // "Save/PlayerSlots.xml" gives "Save"; a bare file name gives an empty string.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A disk file's size, or -1 when there is none.
long long DiskFileSize(const std::string& path)
{
    // The overload with an error code does not throw for a missing file. Any error counts as
    // "none", while an empty file gives 0 and so still exists for SaveExists.
    std::error_code error;
    const auto size = std::filesystem::file_size(Platform::ResolvePath(path), error);
    return error ? -1 : static_cast<long long>(size);
}

} // namespace

// Decides path, printing and reading together, so the three stay in step. A focus test uses the
// keystream form even when plain saving is on.
bool PlayerManager::IsPlainForm() const
{
    return mPlainSave && !LevelManager::Instance()->mFocusTest;
}

std::string PlayerManager::GetSavePath() const
{
    if (IsPlainForm())
        return kPlainSaveSlotsPath;
    // A base set on the manager takes the place of the platform's folder.
    std::string base = mSaveBase.empty() ? Platform::SavedGamesFolder() : mSaveBase;
    // With or without a trailing '/', the base leads to the same path.
    if (base.back() != '/')
        base += '/';
    // A focus test has its own folder, so its slots and those of the normal game do not overwrite
    // each other.
    const char* product =
        LevelManager::Instance()->mFocusTest ? "Dulcetta 3 Focus Test/" : "Dulcetta 3/";
    return base + kMakerFolder + product + kSaveSlotsFileName;
}

// The result is that of the write alone; a folder that could not be created shows up there as a
// failed write.
bool PlayerManager::Save()
{
    const std::string path = GetSavePath();
    // The folders of the file; an existing one is the normal case.
    Platform::CreateFolders(Platform::ResolvePath(FolderOf(path)));
    return WriteSlotsFile(path.c_str());
}

bool PlayerManager::Load()
{
    return ReadSlotsFile(GetSavePath().c_str());
}

bool PlayerManager::SaveExists() const
{
    return DiskFileSize(GetSavePath()) >= 0;
}

// Makes the whole document anew from the manager's state. The current player is stored by name,
// and ApplySlotsDocument finds the player again by comparing names.
void PlayerManager::BuildSlotsDocument(tinyxml2::XMLDocument& document) const
{
    document.Clear();
    document.InsertEndChild(document.NewDeclaration("xml version=\"1.0\""));
    tinyxml2::XMLElement* root = document.NewElement("Players");
    document.InsertEndChild(root);
    root->SetAttribute("HD", GetHighDetail() ? "true" : "false");
    // The version written and the version read are separate members, so loading a file does not
    // change what the next save states.
    root->SetAttribute("slotVersion", mSlotVersionOut.c_str());
    root->SetAttribute("currentPlayer", mCurrent != nullptr ? mCurrent->name.c_str() : "");
    for (const std::shared_ptr<Player>& player : mPlayers)
        player->Save(root->InsertNewChildElement("Player"));
    mHighScores->SaveLocalTables(root->InsertNewChildElement("HighScores"));
}

std::string PlayerManager::PrintSlotsFile(bool plain) const
{
    tinyxml2::XMLDocument document;
    BuildSlotsDocument(document);
    // The second argument asks for compact output: the plain form is indented for people to read,
    // the keystream form is not.
    tinyxml2::XMLPrinter printer(nullptr, !plain);
    document.Print(&printer);
    // CStrSize counts the closing null character, which must not reach the file: text of 10
    // characters reports 11.
    std::string bytes(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1));
    if (!plain)
        ApplySaveKeystream(bytes);
    return bytes;
}

// Works in place, and the same call serves writing and reading. The state is seeded afresh each
// time, so both directions start from the same point.
void PlayerManager::ApplySaveKeystream(std::string& bytes)
{
    uint32_t state[4];
    SaveSlotsKeystreamSeed(state);
    auto* data = reinterpret_cast<unsigned char*>(bytes.data());
    GetPakInterface()->ApplyKeystream(data, data, static_cast<int>(bytes.size()), state);
}

bool PlayerManager::ParseSlotsText(const std::string& text, tinyxml2::XMLDocument& document)
{
    return XmlParseText(&document, text, "Save slots file");
}

// Acts only if this very path failed to read before, so that a save does not destroy a file the
// player might still want to recover.
void PlayerManager::KeepUnreadableAside(const std::string& path)
{
    if (mUnreadablePath.empty() || mUnreadablePath != path)
        return;
    // Cleared before the rename, so there is one attempt; if the rename fails, the save goes ahead
    // all the same.
    mUnreadablePath.clear();
    const std::string target = Platform::ResolvePath(path);
    std::error_code error;
    // Rename replaces an existing target, so an older ".unreadable" file gives way to the newer
    // one.
    std::filesystem::rename(target, target + ".unreadable", error);
    Platform::DebugOutput(FormatString("Save slots: the unreadable file is kept as %s%s\n",
                                       target.c_str(), error ? " (failed)" : ".unreadable"));
}

bool PlayerManager::WriteSlotsFile(const char* path)
{
    // Must come before the write, which puts the new file at the same path.
    KeepUnreadableAside(path);
    return Platform::WriteFileAtomically(Platform::ResolvePath(path),
                                         PrintSlotsFile(IsPlainForm()));
}

// Fills the document in whichever form is active. The plain form skips the size limit and the
// keystream below.
bool PlayerManager::ReadSlotsBytes(const std::string& path, tinyxml2::XMLDocument& document)
{
    if (IsPlainForm())
        return XmlLoadDocument(&document, path) && document.RootElement() != nullptr;

    PakFile* file = PakOpen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    // The length is found by going to the end; the position has to return to the start before the
    // read.
    PakSeek(file, 0, SEEK_END);
    const long length = PakTell(file);
    PakSeek(file, 0, SEEK_SET);
    // Checked before the buffer is allocated. An empty file fails quietly, one over the limit with
    // a log line.
    if (length <= 0 || length > kMaxSaveSlotsFileSize) {
        if (length > kMaxSaveSlotsFileSize)
            Platform::DebugOutput(FormatString("Save slots: %s is larger than %ld bytes\n",
                                               path.c_str(), kMaxSaveSlotsFileSize));
        PakClose(file);
        return false;
    }
    std::string bytes(static_cast<size_t>(length), '\0');
    const int got = PakRead(bytes.data(), 1, static_cast<int>(length), file);
    PakClose(file);
    // A short read stops here, before partial data is decoded and parsed.
    if (got != static_cast<int>(length))
        return false;
    ApplySaveKeystream(bytes);
    return ParseSlotsText(bytes, document);
}

bool PlayerManager::ReadSlotsFile(const char* path)
{
    tinyxml2::XMLDocument document;
    // The document is applied only after it has parsed, so a file that does not parse leaves the
    // players in memory as they were.
    if (!ReadSlotsBytes(path, document) || !ApplySlotsDocument(document)) {
        // A missing or empty file holds nothing worth keeping and is not marked; a first start
        // therefore logs no failure here.
        if (DiskFileSize(path) > 0) {
            mUnreadablePath = path;
            Platform::DebugOutput(FormatString("Save slots: %s does not read\n", path));
        }
        return false;
    }
    mUnreadablePath.clear();
    return true;
}

bool PlayerManager::ApplySlotsDocument(const tinyxml2::XMLDocument& document)
{
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr)
        return false;
    // mCurrent points into an object owned by mPlayers, so it is reset before the list lets go of
    // its players.
    mCurrent = nullptr;
    mPlayers.clear();
    mHighScores->ClearLocalTables();

    const char* current = root->Attribute("currentPlayer");
    const std::string currentName = current != nullptr ? current : "";
    // Without the attribute, the version from an earlier read stays.
    if (const char* version = root->Attribute("slotVersion"))
        mSlotVersionIn = version;
    const char* highDetail = root->Attribute("HD");
    SetHighDetail(highDetail != nullptr && std::string(highDetail) == "true");

    const SaveDomain domain = SaveDomain::Of(LevelManager::Instance());
    for (const tinyxml2::XMLElement* element = root->FirstChildElement("Player");
         element != nullptr; element = element->NextSiblingElement("Player")) {
        auto player = std::make_shared<Player>();
        player->Load(element, domain);
        mPlayers.push_back(player);
        // If two players have the same name, the last one becomes current; if none matches,
        // mCurrent stays null. The raw pointer holds because the list owns the player.
        if (player->name == currentName)
            mCurrent = player.get();
    }
    // Without this element the local tables remain empty, as they were cleared above.
    if (const tinyxml2::XMLElement* highScores = root->FirstChildElement("HighScores"))
        mHighScores->LoadLocalTables(highScores);
    return true;
}

} // namespace Kite
