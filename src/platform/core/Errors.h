#pragma once
// The few kinds of error the program raises. Messages the game shows or tests compare
// are fixed English texts given where the error is raised.
#include <stdexcept>
#include <string>

namespace Platform {

// Malformed content or saved data: a truncated record, a bad count, a duplicate key.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An argument outside the values an operation accepts; the message names the argument.
class ArgumentOutOfRange : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// Something that must exist in the scene (a component, a template) does not.
class NullReference : public std::logic_error {
public:
    using std::logic_error::logic_error;
    NullReference() : std::logic_error("Object reference not set to an instance of an object") {}
};

// A key, record or file that is not there.
class LookupError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

}  // namespace Platform
