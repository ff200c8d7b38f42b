#pragma once
// What the keyboard picture tells a screen reader. The keys are painted, not widgets, so the
// picture's interface gives each key a child of its own: named as the learner knows it,
// pressed while held, selected while hinted (its description says its place in the code),
// disabled while greyed, with its finger when the zones are shown. The picture's own
// description lists the hinted keys in typing order.

#include <QAccessible>

namespace kelvo::keyboard {

class KeyPicture;

// Lets every KeyPicture speak through the interface above; once per program.
void installKeyPictureAccessibility();

// Tells a listening screen reader that key `index` of `picture` changed `changed`, and
// that the hint order may have changed. Costs nothing while none listens.
void announceKeyChange(KeyPicture* picture, int index, QAccessible::State changed);

} // namespace kelvo::keyboard
