/*
 * Checks that codeOfKeyPlace turns the name of a key's place on the keyboard into the key code the
 * program uses, and gives -1 for places without a code and for malformed or empty names.
 */
#include "platform/keyplaces.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"

namespace {
struct Place {
    const char* name;
    // The expected code, or -1 where the name must give none.
    int code;
};

class KeyPlaces : public ::testing::TestWithParam<Place> {};
} // namespace

// Each letter row's ends, the flap keys and Escape, and places of keys that have no code.
TEST_P(KeyPlaces, NameTheKeyOfAUsKeyboard) {
    EXPECT_EQ(codeOfKeyPlace(GetParam().name), GetParam().code) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Names, KeyPlaces,
                         ::testing::Values(Place{"AB01", keyZ}, Place{"AB07", keyM},
                                           Place{"ESC", keyEscape}, Place{"AD01", 'Q'},
                                           Place{"AD10", 'P'}, Place{"AC01", 'A'},
                                           Place{"AC09", 'L'}, Place{"AB08", -1}, Place{"AC10", -1},
                                           Place{"AD11", -1}, Place{"AB00", -1}, Place{"AE01", -1},
                                           Place{"LFSH", -1}, Place{"AB1", -1}, Place{"", -1},
                                           Place{"AB0x", -1}),
                         [](const ::testing::TestParamInfo<Place>& info) {
                             std::string name = info.param.name;
                             // GoogleTest does not accept an empty test name, so the row with the
                             // empty place name is listed as "empty".
                             return name.empty() ? std::string("empty") : name;
                         });
