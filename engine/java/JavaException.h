#pragma once
// A Java exception thrown by a call into Java (or by the desktop substitute answering it): the
// exception's class and its message. what() reads "class: message", as Java prints them.

#include <stdexcept>
#include <string>

namespace Engine {

class JavaException : public std::runtime_error {
public:
    JavaException(std::string javaClass, const std::string& message)
        : std::runtime_error(javaClass + ": " + message), javaClass(std::move(javaClass)) {}

    // E.g. "java.lang.ClassNotFoundException".
    const std::string& JavaClass() const { return javaClass; }

private:
    std::string javaClass;
};

}  // namespace Engine
