#pragma once
// The fingers of touch typing: which finger presses a key, as the layouts say, and the
// zones the keyboard tints, a zone being a finger of either hand.

#include <array>
#include <cstdint>
#include <string_view>

namespace kelvo::keyboard {

enum class Finger : std::int8_t {
    None = 0,
    LeftPinky = 1,
    LeftRing = 2,
    LeftMiddle = 3,
    LeftIndex = 4,
    Thumb = 5,
    RightIndex = 6,
    RightMiddle = 7,
    RightRing = 8,
    RightPinky = 9,
};
constexpr int kLastFinger = 9;

// A layout's finger number; anything outside 1 to 9 is no finger.
constexpr Finger fingerOf(std::int32_t number) {
    return number >= 1 && number <= kLastFinger ? static_cast<Finger>(number) : Finger::None;
}

// The hand of a finger; none for the thumbs, which press Space with either.
enum class Hand : std::int8_t { None = 0, Left, Right };
constexpr Hand handOf(Finger finger) {
    if (finger >= Finger::LeftPinky && finger <= Finger::LeftIndex) return Hand::Left;
    if (finger >= Finger::RightIndex && finger <= Finger::RightPinky) return Hand::Right;
    return Hand::None;
}

// "左手食指"; "" for no finger.
std::u16string_view fingerName(Finger finger);

// The zones, mirrored: the left and right index fingers share one.
enum class Zone : std::int8_t { None = 0, Pinky, Ring, Middle, Index, Thumb };
constexpr std::array<Zone, 5> kZones{Zone::Pinky, Zone::Ring, Zone::Middle, Zone::Index,
                                     Zone::Thumb};

Zone zoneOf(Finger finger);
// "食指" as the legend names it.
std::u16string_view zoneName(Zone zone);

} // namespace kelvo::keyboard
