#pragma once
#include <stdexcept>

namespace lw {

// Raised when an amount is divided by a value that compares equal to zero.
class DivideByZeroError : public std::domain_error {
public:
    using std::domain_error::domain_error;
};

}  // namespace lw
