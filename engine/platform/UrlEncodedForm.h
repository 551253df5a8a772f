#pragma once
#include <string>
#include <string_view>

namespace hl {

// An application/x-www-form-urlencoded body, field by field in the order they are added: letters,
// digits and "*-._" stay as they are, a space becomes "+", every other byte "%XX". The text is
// reused between forms, so building one in a steady game does not allocate.
class UrlEncodedForm {
public:
    UrlEncodedForm() { body_.reserve(512); }
    void clear() { body_.clear(); }
    void add(std::string_view name, std::string_view value);
    void add(std::string_view name, long value);
    // Shortest decimal text that reads back as the same float ("37.5", "100", "0").
    void addDecimal(std::string_view name, float value);
    const std::string& body() const { return body_; }

    static void encode(std::string_view text, std::string& out);

private:
    std::string body_;
};

} // namespace hl
