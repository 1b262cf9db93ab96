/*
 * Renders tracker modules through one libopenmpt handle. Open loads the bytes and ties the handle
 * to the stream's life; Read then renders from the library's own play position, which both seeks
 * move.
 */
#include "platform/audio/ModuleStream.h"

#include "platform/audio/PcmSamples.h"
#include "platform/log/Log.h"

#include <libopenmpt/libopenmpt.h>

#include <string>

namespace Platform {
namespace {

// libopenmpt's messages go to the program's own log.
void LogMessage(const char* message, void* /*user*/)
{
    if (message)
        DebugOutput(std::string("openmpt: ") + message);
}

// This result tells libopenmpt neither to log nor to store an error, so failures show only in what
// its calls return.
int IgnoreError(int /*error*/, void* /*user*/)
{
    return OPENMPT_ERROR_FUNC_RESULT_NONE;
}

} // namespace

struct ModuleStream::Module
{
    openmpt_module* handle = nullptr;
    ~Module()
    {
        if (handle)
            openmpt_module_destroy(handle);
    }
};

ModuleStream::ModuleStream() : mModule(std::make_unique<Module>()) {}

ModuleStream::~ModuleStream() = default;

bool ModuleStream::LooksLikeModule(const uint8_t* data, size_t size)
{
    if (!data || size == 0)
        return false;
    // Passing the size twice says the whole file is at hand. Any answer but success, a request for
    // more data included, counts as no module.
    const int result =
        openmpt_probe_file_header(OPENMPT_PROBE_FILE_HEADER_FLAGS_DEFAULT, data, size, size,
                                  LogMessage, nullptr, IgnoreError, nullptr, nullptr, nullptr);
    return result == OPENMPT_PROBE_FILE_HEADER_RESULT_SUCCESS;
}

std::unique_ptr<ModuleStream> ModuleStream::Open(const uint8_t* data, size_t size)
{
    if (!data || size == 0)
        return nullptr;
    std::unique_ptr<ModuleStream> stream(new ModuleStream());
    stream->mModule->handle = openmpt_module_create_from_memory2(
        data, size, LogMessage, nullptr, IgnoreError, nullptr, nullptr, nullptr, nullptr);
    if (!stream->mModule->handle)
        return nullptr;
    // Zero repeats means one pass: Read gives 0 frames once the song has ended.
    openmpt_module_set_repeat_count(stream->mModule->handle, 0);
    return stream;
}

int ModuleStream::Rate() const
{
    return kAudioDeviceRate;
}

size_t ModuleStream::Read(int16_t* out, size_t frames)
{
    return openmpt_module_read_interleaved_stereo(mModule->handle, kAudioDeviceRate, frames, out);
}

bool ModuleStream::Seek(uint64_t frame)
{
    // libopenmpt seeks by time, so frame 66150 becomes 66150 / 44100 = 1.5 seconds.
    openmpt_module_set_position_seconds(mModule->handle,
                                        static_cast<double>(frame) / kAudioDeviceRate);
    return true;
}

bool ModuleStream::SeekOrder(int order)
{
    // Orders run from 0 to OrderCount() - 1; a refused order leaves the play position alone.
    if (order < 0 || order >= OrderCount())
        return false;
    openmpt_module_set_position_order_row(mModule->handle, order, 0);
    return true;
}

int ModuleStream::OrderCount() const
{
    return openmpt_module_get_num_orders(mModule->handle);
}

} // namespace Platform
