/*
 * Reads a ten-character date strictly, checking the shape, then the digits, then the calendar, and
 * writes the result only when all have passed.
 */
#include "services/CalendarDate.h"

#include <cctype>

namespace hl {

namespace {
// Does no bounds check of its own; the caller has fixed the length first. "07" builds 0, then 7.
bool digits(const std::string& s, size_t from, size_t count, int& out) {
    out = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}
int days_in_month(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}
} // namespace

bool parseCalendarDate(const std::string& text, LocalDateTime& out) {
    int y, m, d;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !digits(text, 0, 4, y) || !digits(text, 5, 2, m) ||
        !digits(text, 8, 2, d))
        return false;
    // The month is checked before days_in_month() uses it as a table index. 2000-02-29 passes,
    // while 2100-02-29 fails because 2100 is not a leap year.
    if (y < 1970 || m < 1 || m > 12 || d < 1 || d > days_in_month(y, m)) return false;
    out = {y, m, d, 12, 0, 0};
    return true;
}

} // namespace hl
