/*
 * Builds the complete text of an HTTP POST that submits a crash report as a multipart form, and
 * separately writes a report to a local file. The form body is assembled first, because the
 * Content-Length header that precedes it needs its finished size. Nothing is sent here: the
 * request is returned as one string.
 */
#include "framework/app/CrashHandler.h"

#include "framework/util/StringUtils.h"
#include "platform/files/AtomicFile.h"

namespace Kite {

namespace {

// The Content-Type header gives this text bare; each part opens with "--" plus it, and the closing
// line adds "--" behind as well.
const char kBoundary[] = "---------------------------7d3e1f30eec";

void AppendField(std::string& body, const std::string& name, const std::string& value)
{
    body += "--";
    body += kBoundary;
    // The empty line ends the part's headers; what follows is the value itself.
    body += "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n";
    body += value;
    body += "\r\n";
}

} // namespace

std::string
CrashHandler::BuildUploadRequest(const std::map<std::string, std::string>& fields,
                                 const std::string& productName, const std::string& productVersion,
                                 const std::string& userText, const std::string& errorTitle,
                                 const std::string& errorText, bool hasUploadFile,
                                 const std::string& fileBytes, const std::string& submitHost)
{
    std::string body;
    for (const auto& field : fields)
        AppendField(body, field.first, field.second);
    AppendField(body, "prod", productName);
    AppendField(body, "version", productVersion);
    AppendField(body, "usertext", userText);
    AppendField(body, "errortitle", errorTitle);
    AppendField(body, "errortext", errorText);
    if (hasUploadFile) {
        body += "--";
        body += kBoundary;
        body +=
            "\r\nContent-Disposition: form-data; name=\"demofile\"; filename=\"tovrin.dmo\"\r\n";
        body += "Content-Type: application/octet-stream\r\n\r\n";
        // Appended by the string's length, so zero bytes in the file survive.
        body += fileBytes;
        body += "\r\n";
    }
    body += "--";
    body += kBoundary;
    body += "--\r\n";

    std::string request = "POST /radiva_error.php HTTP/1.1\r\nContent-Type: multipart/form-data; "
                          "boundary=";
    request += kBoundary;
    request += "\r\nUser-Agent: Mozilla/4.0 (compatible; tovrin)\r\n";
    request += "Host: " + submitHost + "\r\n";
    // Counts the body alone, not these header lines.
    request += FormatString("Content-Length: %d\r\n", static_cast<int>(body.size()));
    request += "Connection: close\r\n\r\n";
    request += body;
    return request;
}

void CrashHandler::WriteCrashFile(const std::string& report)
{
    // A report that cannot be written is not reported in turn.
    Platform::WriteFileAtomically("crash.txt", report + "\n");
}

} // namespace Kite
