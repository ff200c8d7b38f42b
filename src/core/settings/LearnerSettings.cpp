/*
 * Holds the learner's current settings and passes each change on to its listeners. change()
 * applies an edit and then tells every listener in rounds, and toSave() copies the settings,
 * together with the window's placement, into what is written at exit.
 */
#include "LearnerSettings.h"

namespace kelvo::settings {

void LearnerSettings::change(const Edit& edit) {
    edit(now_);
    // An edit made by a listener while it is being told is applied here at once. It then only asks
    // for another round, so the loop below passes it on and no listener is ever entered again from
    // within itself.
    if (telling_) {
        changedWhileTelling_ = true;
        return;
    }
    telling_ = true;
    // Bounded: a listener that keeps changing what it is told of would never end.
    constexpr int kMaxRounds = 4;
    for (int round = 0; round < kMaxRounds; ++round) {
        changedWhileTelling_ = false;
        for (const Listener& listener : listeners_)
            listener(now_);
        // If listeners are still changing settings after four rounds, the loop stops anyway, and
        // telling_ is cleared so that the next change() starts afresh.
        if (!changedWhileTelling_) break;
    }
    telling_ = false;
}

SavedSettings LearnerSettings::toSave(const WindowPlacement& window) const {
    SavedSettings s;
    s.windowNormal = window.normal;
    s.WinHeight = window.heightTwips;
    s.WinWidth = window.widthTwips;
    s.WinWindowState = window.state;
    s.WinMnuShow1 = now_.WinMnuShow1;
    s.WinMnuShow2 = now_.WinMnuShow2;
    s.ShpHelpBColor = now_.ShpHelpBColor;
    s.LblHelpNFColor = 0;
    s.CodeNum = now_.CodeNum;
    s.WordNum = now_.WordNum;
    s.IMEFileIndex = now_.IMEFileIndex;
    s.IMEFileName = now_.IMEFileName;
    s.ChinesePunct = now_.ChinesePunct;
    s.FingerZones = now_.FingerZones;
    s.LookChosen = now_.LookChosen;
    s.shared = now_.shared;
    return s;
}

} // namespace kelvo::settings
