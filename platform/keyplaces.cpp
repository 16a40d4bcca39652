#include "platform/keyplaces.h"

#include "platform/platform.h"

namespace {
// XKB's letter rows: AD is the top one, AB the bottom one, numbered from the left from 01.
struct Row {
    char name;
    std::string_view letters;
};
constexpr Row rows[] = {{'D', "QWERTYUIOP"}, {'C', "ASDFGHJKL"}, {'B', "ZXCVBNM"}};
} // namespace

int codeOfKeyPlace(std::string_view name) {
    if (name == "ESC")
        return keyEscape;
    if (name.size() != 4 || name[0] != 'A' || name[2] < '0' || name[2] > '9' || name[3] < '0' ||
        name[3] > '9')
        return -1;
    int place = (name[2] - '0') * 10 + (name[3] - '0');
    for (const Row& row : rows)
        if (row.name == name[1] && place >= 1 && place <= static_cast<int>(row.letters.size()))
            return row.letters[place - 1];
    return -1;
}
