/*
 * Gives the names the keyboard legend shows for fingers and zones, and folds each hand's finger
 * into the zone it shares with the other hand's. None, and any value matching no enumerator, falls
 * out of the switches to an empty name or Zone::None.
 */
#include "Fingers.h"

namespace kelvo::keyboard {

std::u16string_view fingerName(Finger finger) {
    switch (finger) {
    case Finger::LeftPinky: return u"左手小指";
    case Finger::LeftRing: return u"左手无名指";
    case Finger::LeftMiddle: return u"左手中指";
    case Finger::LeftIndex: return u"左手食指";
    case Finger::Thumb: return u"拇指";
    case Finger::RightIndex: return u"右手食指";
    case Finger::RightMiddle: return u"右手中指";
    case Finger::RightRing: return u"右手无名指";
    case Finger::RightPinky: return u"右手小指";
    case Finger::None: break;
    }
    return u"";
}

// A left and a right finger of one kind return the same zone, so one zone tint covers both hands;
// the thumb has no mirror and keeps its own zone.
Zone zoneOf(Finger finger) {
    switch (finger) {
    case Finger::LeftPinky:
    case Finger::RightPinky: return Zone::Pinky;
    case Finger::LeftRing:
    case Finger::RightRing: return Zone::Ring;
    case Finger::LeftMiddle:
    case Finger::RightMiddle: return Zone::Middle;
    case Finger::LeftIndex:
    case Finger::RightIndex: return Zone::Index;
    case Finger::Thumb: return Zone::Thumb;
    case Finger::None: break;
    }
    return Zone::None;
}

std::u16string_view zoneName(Zone zone) {
    switch (zone) {
    case Zone::Pinky: return u"小指";
    case Zone::Ring: return u"无名指";
    case Zone::Middle: return u"中指";
    case Zone::Index: return u"食指";
    case Zone::Thumb: return u"拇指";
    case Zone::None: break;
    }
    return u"";
}

} // namespace kelvo::keyboard
