// 跟打 on the window: a practice article's sections stepped through, shuffled and posted,
// the pause, and the 成绩 line a finished section leaves for the group.
#include "Exercises.h"
#include "core/results/ResultLine.h"
#include "platform/QtText.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

namespace kelvo::exercise {

using platform::toQString;

void Exercises::stepSection(SectionStep step) {
    if (!sections_) return;
    // A section being typed is asked about as any exercise is that another would end; one
    // not yet begun has nothing to lose.
    if (state_.running() && !typingStarted())
        StopInPut();
    else if (!requestStop() || !sections_)
        return;
    switch (step) {
    case SectionStep::Next:
        if (!sections_->next()) return;
        break;
    case SectionStep::Retype: sections_->retype(); break;
    case SectionStep::ShuffleCharacters: sections_->shuffleCharacters(shuffle_); break;
    case SectionStep::ShuffleSentences: sections_->shuffleSentences(shuffle_); break;
    }
    sectionDue_ = true;
    InitWrite(Kind::Article, Mode::Practice, 0);
    sectionDue_ = false;
}

void Exercises::pause() {
    if (session_.pause()) showCaption();
}

void Exercises::postSection() {
    if (!sections_) return;
    QGuiApplication::clipboard()->setText(toQString(postedSection(
        sections_->title(), sections_->number(), sections_->count(), sections_->due())));
}

void Exercises::copyResult() {
    if (!resultLine_.isEmpty()) QGuiApplication::clipboard()->setText(resultLine_);
}

void Exercises::showResult(const history::ExerciseRecord& record) {
    results::SectionResult result;
    result.number = sections_->number();
    result.inputs = session_.figureInputs();
    result.text = sections_->due();
    result.method = record.ime;
    result.version = QStringLiteral(KELVO_VERSION).toStdU16String();
    resultLine_ = toQString(results::resultLine(result));
    if (sections_->count() > 1) showFigures(QStringLiteral("第%1段").arg(result.number));
    figuresLine_->showResultLine(resultLine_);
    enableSectionItems();
}

void Exercises::enableSectionItems() {
    const bool sectioned = sections_.has_value();
    menu_.MnuNextSection->setEnabled(sectioned && !sections_->last());
    for (QAction* item : {menu_.MnuRetypeSection, menu_.MnuShuffleChars, menu_.MnuShuffleSentences,
                          menu_.MnuPostSection})
        item->setEnabled(sectioned);
    menu_.MnuPause->setEnabled(state_.running() && state_.WriteMode == Kind::Article &&
                               !state_.isSpeedTest());
    menu_.MnuCopyResult->setEnabled(!resultLine_.isEmpty());
}

} // namespace kelvo::exercise
