// Writes the program's generated sounds: short tones as 16-bit PCM WAV files, one effect as
// Ogg Vorbis (encoded with libvorbisenc, which only this tool links), and a small looping
// 4-channel tracker module with generated samples.
//
//   soundgen data <data root>       the sample content's sounds and "music/music.mo3"
//   soundgen fixtures <folder>      the sound tests' Ogg Vorbis and module fixtures

#include "platform/audio/RiffWaveHeader.h"
#include "platform/files/AtomicFile.h"
#include "platform/folders/Folders.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

void PutBigU16(std::string& out, uint32_t value)
{
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
    out.push_back(static_cast<char>(value & 0xFF));
}

// A tone: interleaved float samples in -1..1, with a short attack and a linear decay.
struct Tone
{
    double frequency;
    double seconds;
    double amplitude;
    double sweep = 0.0; // frequency change per second, for "falling" and "rising" effects
};

std::vector<float> RenderTone(const Tone& tone, int rate, int channels)
{
    const size_t frames = static_cast<size_t>(tone.seconds * rate);
    std::vector<float> samples(frames * static_cast<size_t>(channels));
    double phase = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double attack = std::min(1.0, t / 0.005);
        const double decay = 1.0 - static_cast<double>(i) / static_cast<double>(frames);
        const double value = std::sin(phase) * tone.amplitude * attack * decay;
        phase += 2.0 * kPi * (tone.frequency + tone.sweep * t) / rate;
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                static_cast<float>(value);
    }
    return samples;
}

std::string WaveFile(const std::vector<float>& samples, int rate, int channels)
{
    std::string out =
        Platform::RiffWaveHeader(channels, rate, 16, static_cast<uint32_t>(samples.size() * 2));
    for (float sample : samples)
        Platform::AppendLe16(
            out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(sample * 32767.0))));
    return out;
}

void AppendPages(ogg_stream_state& stream, std::string& out, bool flush)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.append(reinterpret_cast<const char*>(page.header),
                   static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    }
}

// Ogg Vorbis at quality 0.4; the fixed stream serial makes the output the same every run.
std::string VorbisFile(const std::vector<float>& samples, int rate, int channels)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) {
        vorbis_info_clear(&info);
        return std::string();
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x44553320);

    std::string out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    AppendPages(stream, out, true);

    const size_t frames = samples.size() / static_cast<size_t>(channels);
    size_t done = 0;
    bool ended = false;
    while (!ended) {
        const size_t n = std::min<size_t>(1024, frames - done);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(done + i) * static_cast<size_t>(channels) +
                                           static_cast<size_t>(c)];
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                AppendPages(stream, out, false);
            }
        }
        if (n == 0)
            ended = true;
    }
    AppendPages(stream, out, true);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// ProTracker periods of the notes the module uses.
constexpr int kC2 = 428, kE2 = 339, kG2 = 285, kC3 = 214;

struct ModNote
{
    int row;
    int channel;
    int sample; // 1-based
    int period;
};

// A 4-channel "M.K." module: sample 1 a looping sine cycle (a soft lead), sample 2 a short
// decaying noise burst (a drum). One pattern of `rows` rows at speed 3 (60 ms per row);
// the song restarts at order 0.
std::string TrackerModule(int rows, const std::vector<ModNote>& notes)
{
    std::string out(20, '\0');
    std::memcpy(out.data(), "dulcetta generated", 18);

    std::vector<int8_t> lead(32);
    for (size_t i = 0; i < lead.size(); ++i)
        lead[i] = static_cast<int8_t>(std::lround(std::sin(2.0 * kPi * i / 32.0) * 100.0));
    std::vector<int8_t> drum(1200);
    uint32_t noise = 0x1234567;
    for (size_t i = 0; i < drum.size(); ++i) {
        noise = noise * 1103515245u + 12345u;
        const double decay = 1.0 - static_cast<double>(i) / static_cast<double>(drum.size());
        drum[i] = static_cast<int8_t>(static_cast<int>((noise >> 16) % 200 - 100) * decay);
    }

    const auto sampleHeader = [&out](const char* name, size_t bytes, bool loop) {
        std::string header(22, '\0');
        std::memcpy(header.data(), name, std::strlen(name));
        out += header;
        PutBigU16(out, static_cast<uint32_t>(bytes / 2));
        out.push_back(0);  // finetune
        out.push_back(48); // volume
        PutBigU16(out, 0);
        PutBigU16(out, loop ? static_cast<uint32_t>(bytes / 2) : 1);
    };
    sampleHeader("lead", lead.size(), true);
    sampleHeader("drum", drum.size(), false);
    for (int i = 2; i < 31; ++i)
        sampleHeader("", 0, false);

    out.push_back(1); // song length: one order
    out.push_back(0); // restart position
    out.append(128, '\0');
    out.append("M.K.");

    std::vector<uint8_t> pattern(64 * 4 * 4, 0);
    const auto cell = [&pattern](int row, int channel) {
        return pattern.data() + (row * 4 + channel) * 4;
    };
    for (const ModNote& note : notes) {
        uint8_t* c = cell(note.row, note.channel);
        c[0] = static_cast<uint8_t>((note.sample & 0xF0) | ((note.period >> 8) & 0x0F));
        c[1] = static_cast<uint8_t>(note.period & 0xFF);
        c[2] = static_cast<uint8_t>((note.sample & 0x0F) << 4);
    }
    cell(0, 3)[2] |= 0x0F; // speed 3
    cell(0, 3)[3] = 3;
    if (rows < 64) {
        cell(rows - 1, 2)[2] |= 0x0D; // pattern break: the song ends after `rows` rows
        cell(rows - 1, 2)[3] = 0;
    }
    out.append(reinterpret_cast<const char*>(pattern.data()), pattern.size());
    out.append(reinterpret_cast<const char*>(lead.data()), lead.size());
    out.append(reinterpret_cast<const char*>(drum.data()), drum.size());
    return out;
}

std::vector<ModNote> Melody(int rows)
{
    const int tune[] = {kC2, kE2, kG2, kC3, kG2, kE2, kC2, kE2};
    std::vector<ModNote> notes;
    for (int row = 0; row < rows; row += 4) {
        notes.push_back({row, 0, 1, tune[(row / 4) % 8]});
        if (row % 8 == 0)
            notes.push_back({row, 1, 2, kC2});
    }
    return notes;
}

bool Write(const std::string& folder, const std::string& name, const std::string& bytes)
{
    const std::string path = folder + "/" + name;
    const size_t slash = path.rfind('/');
    Platform::CreateFolders(path.substr(0, slash));
    if (bytes.empty() ||
        !Platform::WriteFileAtomically(path, bytes, Platform::FileAccess::Shared)) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool WriteData(const std::string& root)
{
    struct Effect
    {
        const char* name;
        Tone tone;
    };
    const Effect effects[] = {
        {"sounds/buttonclick.wav", {1200.0, 0.05, 0.5}},
        {"sounds/money.wav", {880.0, 0.25, 0.5, 1200.0}},
        {"sounds/zozu_pickup.wav", {520.0, 0.12, 0.5, 800.0}},
        {"sounds/zozu_place.wav", {390.0, 0.15, 0.5, -600.0}},
        {"sounds/wrong.wav", {180.0, 0.3, 0.5}},
        {"sounds/loading0.wav", {660.0, 0.6, 0.5, 220.0}},
        {"sounds/loading1.wav", {440.0, 0.6, 0.5, -110.0}},
        {"sounds/transition.wav", {300.0, 0.5, 0.4, 900.0}},
        {"sounds/tamsel_fly_in.wav", {700.0, 0.4, 0.4, -500.0}},
        {"sounds/pyro1.wav", {1500.0, 0.2, 0.4, -2000.0}},
        {"sounds/pyro2.wav", {1300.0, 0.2, 0.4, -1600.0}},
        {"sounds/pyro3.wav", {1700.0, 0.2, 0.4, -2400.0}},
        {"sounds/pyro4.wav", {1100.0, 0.25, 0.4, -1200.0}},
        {"sounds/pyro5.wav", {1900.0, 0.25, 0.4, -2800.0}},
        // The dialogs' hover tick and the fireworks around an opened dialog.
        {"sounds/mouse_over.wav", {2000.0, 0.03, 0.3}},
        {"sounds/pyro.wav", {900.0, 0.5, 0.4, 1400.0}},
        // The customers' entry chimes, and the phone caller's.
        {"sounds/customer_lily.wav", {988.0, 0.3, 0.4, 330.0}},
        {"sounds/customer_bruno.wav", {494.0, 0.3, 0.4, 165.0}},
        {"sounds/phone_caller.wav", {1320.0, 0.2, 0.4}},
        // The machines: a click that sends the heroine, a button's press and its hover.
        {"sounds/galochka.wav", {1050.0, 0.08, 0.4, 500.0}},
        {"sounds/equipment_button.wav", {760.0, 0.06, 0.4}},
        {"sounds/equipment_over.wav", {1800.0, 0.03, 0.25}},
        // A customer's moods on the floor.
        {"sounds/customer_happy.wav", {784.0, 0.2, 0.4, 400.0}},
        {"sounds/customer_poof.wav", {600.0, 0.15, 0.4, -450.0}},
        {"sounds/customer_angry.wav", {220.0, 0.25, 0.4, -60.0}},
        {"sounds/customer_angry_away.wav", {160.0, 0.35, 0.4, -80.0}},
        {"sounds/customer_drinking.wav", {350.0, 0.3, 0.3, 120.0}},
        {"sounds/customer_cookie_eating.wav", {450.0, 0.2, 0.3, -150.0}},
        {"sounds/customer_dino_eating.wav", {110.0, 0.4, 0.5, -40.0}},
        // The order bubble's countdown warning and its box closing.
        {"sounds/warning_special.wav", {1400.0, 0.15, 0.4, -700.0}},
        {"sounds/boxit.wav", {260.0, 0.12, 0.5, -120.0}},
        // The floor's moods and twins: a customer cheering the others up or bringing them
        // down as it comes in, and two twins joining up.
        {"sounds/makehappy.wav", {784.0, 0.25, 0.4, 400.0}},
        {"sounds/makesad.wav", {392.0, 0.3, 0.4, -200.0}},
        {"sounds/monkey_twin.wav", {880.0, 0.3, 0.4, 660.0}},
        // The machines at work: the oven running, opening, ready and on fire, the froster,
        // the defrost, the decorator, the cookie oven's start and ready chime, the drink
        // machine and the trash.
        {"sounds/oven_running.wav", {140.0, 0.5, 0.3, 20.0}},
        {"sounds/oven_open.wav", {330.0, 0.15, 0.4, 250.0}},
        {"sounds/oven_ready.wav", {1175.0, 0.3, 0.4, -200.0}},
        {"sounds/oven_fire.wav", {90.0, 0.5, 0.5, -30.0}},
        {"sounds/froster.wav", {240.0, 0.4, 0.3, 60.0}},
        {"sounds/defrost.wav", {500.0, 0.4, 0.3, -250.0}},
        {"sounds/decorator.wav", {680.0, 0.3, 0.3, 120.0}},
        {"sounds/cookie_oven_start.wav", {420.0, 0.2, 0.4, 180.0}},
        {"sounds/cookie_ready.wav", {1046.0, 0.25, 0.4, 300.0}},
        {"sounds/drinkmachine.wav", {300.0, 0.4, 0.3, -80.0}},
        {"sounds/trash.wav", {150.0, 0.2, 0.5, -90.0}},
        // Serving and the special customers: the menu, a take-over, a VIP's hold, a
        // transformation and the sugar-rush starter's act.
        {"sounds/customer_menu.wav", {660.0, 0.15, 0.4, 220.0}},
        {"sounds/steal.wav", {340.0, 0.5, 0.35, 260.0}},
        {"sounds/stopcustomers.wav", {240.0, 0.35, 0.5, -120.0}},
        {"sounds/transformation.wav", {500.0, 0.6, 0.4, 1100.0}},
        {"sounds/marquis_special.wav", {1046.0, 0.4, 0.4, 520.0}},
        // The phone's ring and its answered order, the TV's switch and its four channels,
        // and the robot's service.
        {"sounds/phone_ring.wav", {1480.0, 0.4, 0.4, -300.0}},
        {"sounds/phone_order.wav", {784.0, 0.2, 0.4, 400.0}},
        {"sounds/tv_switch.wav", {1600.0, 0.05, 0.4}},
        {"sounds/tv_channel1.wav", {392.0, 0.6, 0.25, 40.0}},
        {"sounds/tv_channel2.wav", {440.0, 0.6, 0.25, -40.0}},
        {"sounds/tv_channel3.wav", {494.0, 0.6, 0.25, 60.0}},
        {"sounds/tv_channel4.wav", {523.0, 0.6, 0.25, -60.0}},
        {"sounds/robot.wav", {620.0, 0.3, 0.35, 900.0}},
        // The heroine swapping what she carries with a machine's cake or drink.
        {"sounds/swap_right_click.wav", {880.0, 0.12, 0.4, -440.0}},
        // The end of a shop day: a rising tune for a won day, a falling one for a lost day.
        {"sounds/win_level.wav", {659.0, 0.6, 0.4, 660.0}},
        {"sounds/lose_level.wav", {440.0, 0.6, 0.4, -220.0}},
        // The thumbs-up of a power-up handed out by a mini-game.
        {"sounds/thumbs_up.wav", {880.0, 0.25, 0.4, 440.0}},
        // The trophy room: a trophy flying into the album (rising), the album closing (falling).
        {"sounds/fly_trophy.wav", {523.0, 0.3, 0.4, 523.0}},
        {"sounds/trophy_album.wav", {784.0, 0.2, 0.4, -262.0}},
        // The shop day: the goal and the super goal with its fireworks, the closed sign, the
        // break time and lightning feet while they run, and the sugar rush with its four
        // growing steps and its end.
        {"sounds/goal.wav", {784.0, 0.4, 0.4, 392.0}},
        {"sounds/super_goal.wav", {988.0, 0.6, 0.4, 494.0}},
        {"sounds/super_goal_fireworks.wav", {1319.0, 0.8, 0.3, -660.0}},
        {"sounds/bakery_closed.wav", {523.0, 0.5, 0.4, -260.0}},
        {"sounds/break_time.wav", {262.0, 0.8, 0.25, 30.0}},
        {"sounds/lightning.wav", {1175.0, 0.8, 0.25, -60.0}},
        {"sounds/shugar_rush.wav", {698.0, 0.8, 0.25, 50.0}},
        {"sounds/shugar_rush_grow_1.wav", {523.0, 0.15, 0.4, 130.0}},
        {"sounds/shugar_rush_grow_2.wav", {587.0, 0.15, 0.4, 150.0}},
        {"sounds/shugar_rush_grow_3.wav", {659.0, 0.15, 0.4, 170.0}},
        {"sounds/shugar_rush_grow_4.wav", {784.0, 0.2, 0.4, 200.0}},
        {"sounds/shugar_rush_end.wav", {698.0, 0.4, 0.4, -350.0}},
        // A closet drawer sliding open.
        {"sounds/drawer_open.wav", {196.0, 0.3, 0.4, 180.0}},
        // The special upgrades: the club, the patience charm, the crystal and the sun.
        {"sounds/club.wav", {330.0, 0.4, 0.4, 330.0}},
        {"sounds/tao.wav", {262.0, 0.6, 0.35, -60.0}},
        {"sounds/crystal.wav", {1568.0, 0.4, 0.35, 400.0}},
        {"sounds/ra.wav", {523.0, 0.5, 0.4, 520.0}},
        // A life lost in a mini-game: a short falling tone.
        {"sounds/mg_live.wav", {520.0, 0.2, 0.4, -300.0}},
        // The copying game: the clock starting (rising) and the round's end (a bell).
        {"sounds/copy_zozu_start.wav", {587.0, 0.3, 0.4, 294.0}},
        {"sounds/copy_zozu_ding.wav", {1568.0, 0.5, 0.4, -100.0}},
        // Equipment bought in the shop: a bright rising tone.
        {"sounds/buy_equipment.wav", {880.0, 0.35, 0.4, 660.0}},
        // Building a cake: a part put down (a low drop) and a part taken (a short high glint).
        {"sounds/copy_zozu_plop.wav", {220.0, 0.12, 0.4, -120.0}},
        {"sounds/copy_zozu_ice.wav", {1319.0, 0.1, 0.3, 200.0}},
    };
    // The songs: looping Ogg Vorbis files, named without extension in the music list.
    const Effect songs[] = {
        {"music/main_menu.ogg", {262.0, 2.0, 0.3}},
        {"music/map_screen.ogg", {294.0, 2.0, 0.3}},
        {"music/shop_screen.ogg", {330.0, 2.0, 0.3}},
        {"music/bonus.ogg", {392.0, 2.0, 0.3}},
        {"music/default.ogg", {349.0, 2.0, 0.3}},
        // Each location's own song.
        {"music/cocoa_coast.ogg", {370.0, 2.0, 0.3}},
        {"music/honey_harbour.ogg", {415.0, 2.0, 0.3}},
        {"music/mint_meadow.ogg", {440.0, 2.0, 0.3}},
        {"music/lemon_lagoon.ogg", {466.0, 2.0, 0.3}},
        {"music/sugar_summit.ogg", {494.0, 2.0, 0.3}},
        // The first day of a level and the tutorial day play these.
        {"music/shop_screen_first.ogg", {330.0, 2.0, 0.35}},
        {"music/default_first.ogg", {349.0, 2.0, 0.35}},
        {"music/cocoa_coast_first.ogg", {370.0, 2.0, 0.35}},
        {"music/honey_harbour_first.ogg", {415.0, 2.0, 0.35}},
        {"music/mint_meadow_first.ogg", {440.0, 2.0, 0.35}},
        {"music/lemon_lagoon_first.ogg", {466.0, 2.0, 0.35}},
        {"music/sugar_summit_first.ogg", {494.0, 2.0, 0.35}},
    };
    bool ok = true;
    for (const Effect& effect : effects)
        ok &= Write(root, effect.name, WaveFile(RenderTone(effect.tone, 22050, 1), 22050, 1));
    // The one Ogg Vorbis effect.
    ok &= Write(root, "sounds/conveyor.ogg",
                VorbisFile(RenderTone({110.0, 0.8, 0.4}, 22050, 1), 22050, 1));
    for (const Effect& song : songs)
        ok &= Write(root, song.name, VorbisFile(RenderTone(song.tone, 22050, 1), 22050, 1));
    ok &= Write(root, "music/music.mo3", TrackerModule(64, Melody(64)));
    return ok;
}

bool WriteFixtures(const std::string& folder)
{
    bool ok = true;
    ok &= Write(folder, "tone_mono22050.ogg",
                VorbisFile(RenderTone({441.0, 0.25, 0.5}, 22050, 1), 22050, 1));
    ok &= Write(folder, "intro_stereo44100.ogg",
                VorbisFile(RenderTone({330.75, 0.2, 0.5}, 44100, 2), 44100, 2));
    ok &= Write(folder, "loop_stereo44100.ogg",
                VorbisFile(RenderTone({661.5, 0.3, 0.5}, 44100, 2), 44100, 2));
    ok &= Write(folder, "loop_stereo22050.ogg",
                VorbisFile(RenderTone({661.5, 0.3, 0.5}, 22050, 2), 22050, 2));
    ok &= Write(folder, "tone_3ch22050.ogg",
                VorbisFile(RenderTone({441.0, 0.1, 0.5}, 22050, 3), 22050, 3));
    ok &= Write(folder, "song.mod", TrackerModule(8, Melody(8)));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: soundgen data|fixtures <folder>\n");
        return 2;
    }
    const std::string mode = argv[1];
    if (mode == "data")
        return WriteData(argv[2]) ? 0 : 1;
    if (mode == "fixtures")
        return WriteFixtures(argv[2]) ? 0 : 1;
    std::fprintf(stderr, "soundgen: unknown mode %s\n", mode.c_str());
    return 2;
}
