#pragma once

#include <exception>
#include <string>

// An error with the name of its class and a message. Messages are single-byte
// Windows-1251 text, like every other text of the programs.
class Exception : public std::exception {
  public:
    Exception(std::string className, std::string message);

    const std::string &className() const { return className_; }
    const std::string &message() const { return message_; }
    const char *what() const noexcept override { return message_.c_str(); }

  private:
    std::string className_;
    std::string message_;
};

// A failed file operation, with its input/output code.
class EInOutError : public Exception {
  public:
    explicit EInOutError(int code);

    int code() const { return code_; }

    // "File not found" for 2, ..., "I/O error N" for codes without a text of their own.
    static std::string messageFor(int code);

  private:
    int code_;
};

class EOverflow : public Exception {
  public:
    EOverflow();
};

class EInvalidOp : public Exception {
  public:
    EInvalidOp();
};

class EConvertError : public Exception {
  public:
    explicit EConvertError(std::string message);
};
