/*
 * Edits the practice options: the two list counts, the section length, the three font styles, the
 * background colours and the error options. Each group of controls is built by its own build
 * function. Every edit goes straight into the stored settings through change, or through
 * changeShared for the shared part, so there is no separate confirm step. The two combo boxes
 * choose which font style or background colour is previewed and edited. done applies a count that
 * is still being typed before the dialog closes.
 */
#include "FrmSet.h"

#include "CountField.h"
#include "core/settings/Looks.h"
#include "core/settings/SettingsEdits.h"
#include "platform/QtText.h"
#include "platform/SystemColors.h"
#include "platform/UserPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kelvo::settings {

namespace {

// Produces names such as TxtTestNum(0), one for each element of a control array.
QString arrayName(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// A colour as the chooser gave it back; the stored value stays as it was (a system
// colour stays one) when the learner kept the colour.
ColorValue chosenValue(ColorValue before, const QColor& chosen) {
    // Colours are compared by RGB only. For example, if the chooser returns exactly the RGB that a
    // stored system colour shows, the system colour value is kept rather than replaced by a plain
    // RGB.
    if (platform::colorFromValue(before).rgb() == chosen.rgb()) return before;
    return platform::valueFromColor(chosen);
}

void fill(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    // Without autoFillBackground the frame would not paint its Window colour.
    widget->setAutoFillBackground(true);
}

constexpr int kPreviewWidth = 300, kPreviewHeight = 70;

} // namespace

FrmSet::FrmSet(QWidget* owner, SettingsTargets targets, platform::UserPrompts& prompts)
    : QDialog(owner), t_(std::move(targets)), prompts_(prompts) {
    setObjectName(QStringLiteral("FrmSet"));
    setWindowTitle(QStringLiteral("设置:单字与词组选项"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    if (owner) setWindowIcon(owner->windowIcon());

    auto* layout = new QGridLayout(this);
    layout->addWidget(buildCounts(), 0, 0);
    layout->addWidget(buildBackColors(), 1, 0);
    layout->addWidget(buildFonts(), 0, 1, 2, 1);
    layout->addWidget(buildOptions(), 2, 0, 1, 2);

    // setCurrentIndex emits a signal only when the index changes, and the combo boxes may already
    // sit at these indexes, so both previews are shown explicitly.
    CmbFont_->setCurrentIndex(ModelText);
    showStyle(ModelText);
    CmbBackColor_->setCurrentIndex(WindowBack);
    showBackColor(WindowBack);
    // setText does not go through focusOutEvent, so filling the count fields stores nothing.
    TxtTestNum_[0]->setText(QString::number(t_.settings.now().CodeNum));
    TxtTestNum_[1]->setText(QString::number(t_.settings.now().WordNum));
    TxtSectionLength_->setText(QString::number(shared().SectionLength));
    // Each box that setChecked turns on emits toggled, and its handler writes back the value that
    // was just read.
    for (std::size_t i = 0; i < ChkAuto_.size(); ++i)
        ChkAuto_[i]->setChecked(shared().ErrOptions[i]);

    setFixedSize(sizeHint());
    const QWidget* screenOf = owner ? owner : this;
    if (const QScreen* screen = screenOf->screen())
        move(screen->availableGeometry().center() - rect().center());
}

QWidget* FrmSet::buildCounts() {
    auto* frame = new QGroupBox(QStringLiteral("每次练习个数"), this);
    auto* grid = new QGridLayout(frame);
    const char* captions[] = {"单字", "词组"};
    for (int i = 0; i < 2; ++i) {
        // Both list counts use listCountOf for their limits; field 0 stores CodeNum and field 1
        // stores WordNum.
        auto* field = new CountField(frame, listCountOf);
        field->setObjectName(arrayName("TxtTestNum", i));
        field->setAccessibleName(QString::fromUtf8(captions[i]));
        auto* label = new QLabel(QString::fromUtf8(captions[i]), frame);
        label->setBuddy(field);
        grid->addWidget(label, i, 0);
        grid->addWidget(field, i, 1);
        // i is captured by value, so each field keeps its own target after the loop ends.
        connect(field, &CountField::countApplied, this, [this, i](int applied) {
            t_.settings.change(
                [i, applied](StoredSettings& s) { (i == 0 ? s.CodeNum : s.WordNum) = applied; });
        });
        TxtTestNum_[static_cast<std::size_t>(i)] = field;
    }
    // 跟打: a long article in sections of so many characters, as typing groups post one.
    TxtSectionLength_ = new CountField(frame, sectionLengthOf);
    TxtSectionLength_->setObjectName(QStringLiteral("TxtSectionLength"));
    TxtSectionLength_->setAccessibleName(QStringLiteral("文章分段字数"));
    TxtSectionLength_->setToolTip(
        QStringLiteral("载文或拖到窗口上的文章，跟打时每段的字数；0 表示整篇不分段"));
    auto* label = new QLabel(QStringLiteral("文章分段"), frame);
    label->setBuddy(TxtSectionLength_);
    grid->addWidget(label, 2, 0);
    grid->addWidget(TxtSectionLength_, 2, 1);
    connect(TxtSectionLength_, &CountField::countApplied, this, [this](int applied) {
        changeShared([applied](SharedSettings& s) { s.SectionLength = applied; });
    });
    return frame;
}

QWidget* FrmSet::buildFonts() {
    auto* frame = new QGroupBox(QStringLiteral("字体"), this);
    CmbFont_ = new QComboBox(frame);
    CmbFont_->setObjectName(QStringLiteral("CmbFont"));
    CmbFont_->addItems(
        {QStringLiteral("示范字体"), QStringLiteral("正确字体"), QStringLiteral("错误字体")});
    CmdEditFont_ = new QPushButton(QStringLiteral("修改"), frame);
    CmdEditFont_->setObjectName(QStringLiteral("CmdEditFont"));
    CmdEditFont_->setAccessibleName(QStringLiteral("修改字体"));
    LblSkim_ = new QLabel(QStringLiteral("预览Kelvo"), frame);
    LblSkim_->setObjectName(QStringLiteral("LblSkim"));
    LblSkim_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LblSkim_->setAlignment(Qt::AlignCenter);
    LblSkim_->setFixedSize(kPreviewWidth, kPreviewHeight);
    Command1_ = new QPushButton(QStringLiteral("将此字体样式应用到其它两种"), frame);
    Command1_->setObjectName(QStringLiteral("Command1"));

    auto* row = new QHBoxLayout;
    row->addWidget(CmbFont_, 1);
    row->addWidget(CmdEditFont_);
    auto* column = new QVBoxLayout(frame);
    column->addLayout(row);
    column->addWidget(LblSkim_);
    column->addWidget(Command1_);

    // Choosing a style in the combo box only refreshes the preview; nothing is stored.
    connect(CmbFont_, &QComboBox::currentIndexChanged, this, &FrmSet::showStyle);
    connect(CmdEditFont_, &QPushButton::clicked, this, &FrmSet::editStyle);
    connect(Command1_, &QPushButton::clicked, this, &FrmSet::applyStyleToOthers);
    return frame;
}

QWidget* FrmSet::buildBackColors() {
    auto* frame = new QGroupBox(QStringLiteral("背景色"), this);
    CmbBackColor_ = new QComboBox(frame);
    CmbBackColor_->setObjectName(QStringLiteral("CmbBackColor"));
    CmbBackColor_->addItems({QStringLiteral("界面窗口"), QStringLiteral("示范窗口"),
                             QStringLiteral("输入窗口"), QStringLiteral("进度窗口")});
    CmdEditBackColor_ = new QPushButton(QStringLiteral("修改"), frame);
    CmdEditBackColor_->setObjectName(QStringLiteral("CmdEditBackColor"));
    CmdEditBackColor_->setAccessibleName(QStringLiteral("修改背景色"));
    ShpBackColor_ = new QFrame(frame);
    ShpBackColor_->setObjectName(QStringLiteral("ShpBackColor"));
    ShpBackColor_->setFrameStyle(QFrame::Box | QFrame::Plain);
    ShpBackColor_->setMinimumHeight(28);

    auto* row = new QHBoxLayout;
    row->addWidget(CmbBackColor_, 1);
    row->addWidget(CmdEditBackColor_);
    auto* column = new QVBoxLayout(frame);
    column->addLayout(row);
    column->addWidget(ShpBackColor_);

    // Choosing an entry only repaints the swatch; nothing is stored.
    connect(CmbBackColor_, &QComboBox::currentIndexChanged, this, &FrmSet::showBackColor);
    connect(CmdEditBackColor_, &QPushButton::clicked, this, &FrmSet::editBackColor);
    return frame;
}

QWidget* FrmSet::buildOptions() {
    auto* frame = new QGroupBox(QStringLiteral("辅助"), this);
    auto* row = new QHBoxLayout(frame);
    // captions must have at least ChkAuto_.size() entries, and box i edits ErrOptions[i].
    const char* captions[] = {"打错响铃", "打错提示", "打错自动删除", "打错匆略", "盲打模式"};
    for (std::size_t i = 0; i < ChkAuto_.size(); ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(captions[i]), frame);
        box->setObjectName(arrayName("ChkAuto", static_cast<int>(i)));
        row->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this, i](bool ticked) {
            changeShared([i, ticked](SharedSettings& s) { s.ErrOptions[i] = ticked; });
        });
        ChkAuto_[i] = box;
    }
    return frame;
}

void FrmSet::showStyle(int index) {
    // Indexes outside ModelText to WrongText, such as -1 from a combo box with no current entry,
    // are ignored.
    if (index < ModelText || index > WrongText) return;
    const FontStyle& style = shared().FontStyles[static_cast<std::size_t>(index)];
    QFont font(platform::toQString(style.Name));
    // A size of 0 or less keeps the font's default size.
    if (style.Size > 0) font.setPointSize(style.Size);
    font.setBold(style.Bold);
    font.setItalic(style.Italic);
    font.setStrikeOut(style.Strike);
    font.setUnderline(style.Under);
    LblSkim_->setFont(font);
    QPalette palette = LblSkim_->palette();
    // The colour shown comes from styleColor for the current look, so it can differ from the
    // stored value.
    palette.setColor(QPalette::WindowText,
                     platform::colorFromValue(styleColor(static_cast<FontStyleIndex>(index),
                                                         style.Color, shared().look)));
    LblSkim_->setPalette(palette);
}

void FrmSet::editStyle() {
    const int index = CmbFont_->currentIndex();
    if (index < ModelText || index > WrongText) return;
    // The method works on a copy, and the stored style changes only when the chooser returns a
    // choice.
    FontStyle style = shared().FontStyles[static_cast<std::size_t>(index)];
    platform::FontChoice offered;
    offered.family = platform::toQString(style.Name);
    offered.pointSize = style.Size;
    offered.bold = style.Bold;
    offered.italic = style.Italic;
    offered.strikeOut = style.Strike;
    offered.underline = style.Under;
    offered.color = platform::colorFromValue(style.Color);
    const std::optional<platform::FontChoice> chosen = prompts_.chooseFont(this, offered);
    if (!chosen) return;
    style.Name = platform::toU16(chosen->family);
    // When wholePoints gives 0 or less for the chosen size, the old size is kept.
    if (const std::int32_t size = wholePoints(chosen->pointSize); size > 0) style.Size = size;
    style.Bold = chosen->bold;
    style.Italic = chosen->italic;
    style.Strike = chosen->strikeOut;
    style.Under = chosen->underline;
    style.Color = chosenValue(style.Color, chosen->color);
    changeShared([index, &style](SharedSettings& s) {
        s.FontStyles[static_cast<std::size_t>(index)] = style;
    });
    // Repaints the preview with the style just stored.
    showStyle(index);
}

void FrmSet::applyStyleToOthers() {
    const int from = CmbFont_->currentIndex();
    // The current combo index is passed as the source style to settings::applyStyleToOthers.
    changeShared([from](SharedSettings& s) { settings::applyStyleToOthers(s.FontStyles, from); });
}

void FrmSet::showBackColor(int index) {
    // This is the same guard as in showStyle, over WindowBack to ProgressBack.
    if (index < WindowBack || index > ProgressBack) return;
    // backColor resolves the stored value for the current look before the swatch is painted.
    fill(ShpBackColor_, platform::colorFromValue(backColor(
                            static_cast<BackColorIndex>(index),
                            shared().BackColors[static_cast<std::size_t>(index)], shared().look)));
}

void FrmSet::editBackColor() {
    const int index = CmbBackColor_->currentIndex();
    if (index < WindowBack || index > ProgressBack) return;
    const ColorValue color = shared().BackColors[static_cast<std::size_t>(index)];
    const std::optional<QColor> chosen =
        prompts_.chooseColor(this, platform::colorFromValue(color));
    if (!chosen) return;
    // When the chosen RGB matches, the value stays exactly as it was stored.
    const ColorValue value = chosenValue(color, *chosen);
    changeShared([index, value](SharedSettings& s) {
        s.BackColors[static_cast<std::size_t>(index)] = value;
    });
    // SetBackColor, when it is set, is called with the index after the new value is stored; the
    // swatch is repainted afterwards.
    if (t_.SetBackColor) t_.SetBackColor(index);
    showBackColor(index);
}

// Each edit of the shared part runs inside a change on the whole stored settings, applied to its
// shared member.
void FrmSet::changeShared(const std::function<void(SharedSettings&)>& edit) {
    t_.settings.change([&edit](StoredSettings& s) { edit(s.shared); });
}

void FrmSet::done(int result) {
    // The count field that still has the focus has not yet been applied by a focus-out. Applying
    // it here stores the number typed there, whichever way the dialog closes.
    for (CountField* field : {TxtTestNum_[0], TxtTestNum_[1], TxtSectionLength_})
        if (focusWidget() == field) field->applyCount();
    QDialog::done(result);
}

} // namespace kelvo::settings
