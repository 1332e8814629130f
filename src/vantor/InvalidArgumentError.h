#pragma once

#include <exception>

// Raised by the control when an index names no door or filling record. The dispatch layer turns
// it into a failed call for the host; what the operation changed before it stays changed.
class InvalidArgumentError : public std::exception
{
public:
    const char *what() const noexcept override { return "Invalid argument."; }
};
