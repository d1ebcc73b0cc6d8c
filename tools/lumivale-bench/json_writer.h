#pragma once
// A small streaming JSON writer for the bench's report: objects, arrays, strings, numbers and
// booleans, indented two spaces a level. Numbers that JSON cannot hold (inf, nan) are written as
// null, so a division by a zero timing cannot make the file unreadable.

#include <string>
#include <vector>

class JsonWriter {
  public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The name of the next member of the current object.
    void key(const std::string& name);

    void value(const std::string& text);
    void value(const char* text) { value(std::string(text)); }
    void value(double number);
    void value(int number) { value(static_cast<long>(number)); }
    void value(long number);
    void value(bool flag);
    void null();

    // key and value in one call.
    template <typename T>
    void member(const std::string& name, const T& content) {
        key(name);
        value(content);
    }

    const std::string& text() const { return out; }

  private:
    void beforeValue();
    void open(char bracket);
    void close(char bracket);

    std::string out;
    // One entry per open object or array: whether it has no element yet.
    std::vector<bool> empty;
    bool afterKey = false;
};

// The string as a JSON string literal with its quotes: quote, backslash and every control
// character escaped; other bytes (UTF-8 included) pass as they are.
std::string jsonQuoted(const std::string& text);
