#include "FiguresLine.h"

#include "platform/QtText.h"

#include <QAction>
#include <QEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionMenuItem>

namespace kelvo::exercise {

using platform::toQString;

namespace {
// Kept clear between the last menu and the figures, in pixels.
constexpr int kGap = 16;
// Advice items named in the tooltip; the history window lists them all.
constexpr std::size_t kAdviceInTooltip = 5;
const QString kSeparator = QStringLiteral("  ");

QString textOf(const results::FigureText& f) {
    return toQString(f.name) + QLatin1Char(' ') + toQString(f.value);
}
} // namespace

FiguresLine::FiguresLine(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("LblFigures"));
    setAccessibleName(QStringLiteral("打字码效"));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setContentsMargins(0, 0, 6, 0);
    setVisible(false);
}

void FiguresLine::showFigures(const std::vector<results::FigureText>& figures,
                              const QString& heading) {
    figures_ = figures;
    heading_ = heading;
    if (heading.isEmpty()) resultLine_.clear(); // a new exercise's own figures
    describe();
}

void FiguresLine::showResultLine(const QString& line) {
    resultLine_ = line;
    describe();
}

void FiguresLine::showAdvice(const std::vector<results::Advice>& advice) {
    savable_ = 0;
    QStringList lines;
    for (const results::Advice& a : advice) {
        savable_ += a.saved();
        if (static_cast<std::size_t>(lines.size()) < kAdviceInTooltip)
            lines << QStringLiteral("%1：%2 → %3（%4），省 %5 键")
                         .arg(toQString(a.item), toQString(a.typedKeys), toQString(a.shortestKeys),
                              toQString(a.kind))
                         .arg(a.saved());
    }
    adviceText_ = lines.isEmpty() ? QString()
                                  : QStringLiteral("编码建议（点击看全部，_ 是空格）：\n") +
                                        lines.join(QLatin1Char('\n'));
    setCursor(lines.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    describe();
}

void FiguresLine::describe() {
    shownFigures_ = figures_;
    // First: what could be saved is what an ended exercise has to say, and a narrow line
    // shows the first figures only.
    if (savable_ > 0)
        shownFigures_.insert(shownFigures_.begin(),
                             {u"可省", QString::number(savable_).toStdU16String() + u"键"});
    QStringList parts;
    for (const results::FigureText& f : shownFigures_)
        parts << textOf(f);
    full_ =
        (heading_.isEmpty() ? QString() : heading_ + QStringLiteral("：")) + parts.join(kSeparator);
    QString tip = adviceText_.isEmpty() ? full_ : full_ + QLatin1Char('\n') + adviceText_;
    if (!resultLine_.isEmpty()) tip = resultLine_ + QLatin1Char('\n') + tip;
    setToolTip(tip);
    setAccessibleDescription(tip);
    fit();
}

void FiguresLine::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && !adviceText_.isEmpty()) emit adviceRequested();
}

void FiguresLine::lieBeside(QMenuBar* bar) {
    if (watchedBar_) watchedBar_->removeEventFilter(this);
    watchedBar_ = bar;
    // A child of the window, not the menu bar's corner: the menu bar shows its menus
    // only to a screen reader.
    setParent(bar->parentWidget());
    bar->installEventFilter(this);
    fit();
}

int FiguresLine::room() const {
    const QMenuBar* bar = watchedBar_;
    if (!bar) return 0;
    // The menus' widths as the menu bar lays them out.
    const QStyle* style = bar->style();
    int used = 2 * (style->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, bar) +
                    style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, bar));
    const int spacing = style->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, bar);
    for (QAction* action : bar->actions()) {
        if (!action->isVisible()) continue;
        QStyleOptionMenuItem option;
        option.initFrom(bar);
        option.menuItemType = QStyleOptionMenuItem::Normal;
        option.text = action->text();
        const QSize text = bar->fontMetrics().size(Qt::TextShowMnemonic, action->text());
        used +=
            style->sizeFromContents(QStyle::CT_MenuBarItem, &option, text, bar).width() + spacing;
    }
    return bar->width() - used - kGap;
}

void FiguresLine::fit() {
    // As many figures, in order, as the room holds.
    const int available = room();
    const QFontMetrics metrics = fontMetrics();
    const int margins = contentsMargins().left() + contentsMargins().right();
    QString shown = heading_.isEmpty() ? QString() : heading_ + QStringLiteral("：");
    QString fitting;
    for (const results::FigureText& f : shownFigures_) {
        const QString next = (fitting.isEmpty() ? shown : fitting + kSeparator) + textOf(f);
        if (metrics.horizontalAdvance(next) + margins > available) break;
        fitting = next;
    }
    setText(fitting);
    if (fitting.isEmpty() || !watchedBar_) {
        hide();
        return;
    }
    // At the right end of the menu bar, in room its menus leave free.
    const int wanted = metrics.horizontalAdvance(fitting) + margins;
    const QRect bar = watchedBar_->geometry();
    setGeometry(bar.right() + 1 - wanted, bar.top(), wanted, bar.height());
    show();
    raise();
}

bool FiguresLine::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedBar_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
         event->type() == QEvent::Show || event->type() == QEvent::ActionChanged ||
         event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved))
        fit();
    return QLabel::eventFilter(watched, event);
}

void FiguresLine::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) fit();
}

} // namespace kelvo::exercise
