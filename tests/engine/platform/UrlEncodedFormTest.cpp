#include "engine/platform/UrlEncodedForm.h"

#include <gtest/gtest.h>

using namespace hl;

// Letters, digits and *-._ stay; a space is "+"; every other byte, UTF-8 included, is %XX in
// upper case, so a value can never add a field of its own.
TEST(UrlEncodedForm, encodesEveryByteThatIsNotPlain) {
    struct Case {
        std::string value, encoded;
    };
    const Case cases[] = {
        {"Neon Fury", "Neon+Fury"},
        {"a&b=c", "a%26b%3Dc"},
        {"100%+", "100%25%2B"},
        {"*-._~", "*-._%7E"},
        {"x/y?z#", "x%2Fy%3Fz%23"},
        {"\xc3\xbc", "%C3%BC"},
        {std::string("\0\n", 2), "%00%0A"},
        {"", ""},
    };
    for (const Case& c : cases) {
        UrlEncodedForm form;
        form.add("b", c.value);
        EXPECT_EQ(form.body(), "b=" + c.encoded) << c.value;
    }
}

// Fields in the order added, integers as decimal text and floats as their shortest decimal.
TEST(UrlEncodedForm, keepsTheOrderAndWritesNumbersAsDecimalText) {
    UrlEncodedForm form;
    form.add("u", "id");
    form.add("lvl", 3L);
    form.add("neg", -12L);
    form.addDecimal("h", 37.5f);
    form.addDecimal("f", 100.0f);
    form.addDecimal("z", -0.0f);
    form.addDecimal("am", 1.5f);
    EXPECT_EQ(form.body(), "u=id&lvl=3&neg=-12&h=37.5&f=100&z=0&am=1.5");
    form.clear();
    form.add("a", 1L);
    EXPECT_EQ(form.body(), "a=1");
}
