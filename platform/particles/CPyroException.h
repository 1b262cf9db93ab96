#pragma once

#include <exception>
#include <string>

namespace PyroParticles {

// What the particle library throws when an effect file cannot be loaded.
class CPyroException : public std::exception
{
public:
    explicit CPyroException(std::string message) : mMessage(std::move(message)) {}

    const char* GetExceptionMessage() const { return mMessage.c_str(); }
    const char* what() const noexcept override { return mMessage.c_str(); }

private:
    std::string mMessage;
};

} // namespace PyroParticles
