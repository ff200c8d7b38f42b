/*
 * Lists the stored speed-test reports of several folders in one name list and shows the chosen
 * report in a rich-text box. The constructor first puts interrupted reports in place, then gathers
 * each folder's reports into files_, whose order matches the list row for row. Selecting a row
 * reads that file and parses it into shown_; the box then shows it with colours adjusted to its
 * background. Delete is caught by an event filter on the list and removes both the file and its
 * row. The export button writes shown_, or the box's runs when nothing was parsed, to a file the
 * learner chooses.
 */
#include "FrmResult.h"

#include "core/results/ReportExport.h"
#include "platform/AppLook.h"
#include "platform/QtKeyEvents.h"
#include "platform/QtText.h"
#include "platform/RichTextBox.h"
#include "platform/SystemColors.h"
#include "platform/UserPrompts.h"
#include "platform/WriteErrors.h"

#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <cerrno>
#include <unistd.h>

namespace kelvo::results {

namespace {

constexpr std::int32_t kTooltipBackground = static_cast<std::int32_t>(0x80000018);
constexpr std::int32_t kHintColor = 0x0000C0;                              // dark red
constexpr std::int32_t kNoteColor = static_cast<std::int32_t>(0x8000000D); // highlight

// Colours a widget's text with `value`, first passed through readableText against the widget's own
// window colour so that it stays legible in a light or a dark look.
void textColor(QWidget* widget, std::int32_t value) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, platform::readableText(platform::colorFromValue(value),
                                                                  palette.color(QPalette::Window)));
    widget->setPalette(palette);
}

// The report with each colour as it reads on `paper`.
rtf::Document readableReport(rtf::Document report, const QColor& paper) {
    // Only the copy is recoloured, run by run; the caller's document, kept in shown_, keeps the
    // colours the file has.
    for (rtf::Run& run : report)
        run.style.color = platform::valueFromColor(
            platform::readableText(platform::colorFromValue(run.style.color), paper));
    return report;
}

// NoField, which is used when a file reads but does not parse, and None both fall out of the
// switch to the damaged-file sentence.
QString whyUnreadable(ReportProblem problem) {
    switch (problem) {
    case ReportProblem::Missing: return QStringLiteral("这份成绩的文件已不存在。");
    case ReportProblem::NotAFile: return QStringLiteral("这不是一个成绩文件。");
    case ReportProblem::TooLarge: return QStringLiteral("这份成绩的文件大于 16 MiB，无法显示。");
    case ReportProblem::Unreadable:
        return QStringLiteral("这份成绩的文件无法读取，请检查文件的权限。");
    case ReportProblem::NoField:
    case ReportProblem::None: break;
    }
    return QStringLiteral("这份成绩的文件已损坏，无法显示。");
}

} // namespace

FrmResult::FrmResult(QWidget* owner, const QStringList& resultFolders,
                     platform::UserPrompts& prompts)
    : QDialog(owner), prompts_(prompts) {
    setObjectName(QStringLiteral("frmresult"));
    setWindowTitle(QStringLiteral("测试成绩"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    if (owner) setWindowIcon(owner->windowIcon());

    auto* Label1 = new QLabel(QStringLiteral(" 姓名           详细成绩"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold(QStringLiteral("宋体"));
    bold.setPointSize(9);
    bold.setBold(true);
    Label1->setFont(bold);
    auto* Label2 = new QLabel(QStringLiteral("(按 Delete 键删除该成绩)"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    textColor(Label2, kHintColor);
    List1_ = new QListWidget(this);
    List1_->setObjectName(QStringLiteral("List1"));
    List1_->setAccessibleName(QStringLiteral("姓名"));
    QPalette listPalette = List1_->palette();
    listPalette.setColor(QPalette::Base, platform::colorFromValue(kTooltipBackground));
    List1_->setPalette(listPalette);
    List1_->setFixedWidth(130);
    List1_->installEventFilter(this);
    TextBox1_ = new platform::RichTextBox(this);
    TextBox1_->setObjectName(QStringLiteral("TextBox1"));
    TextBox1_->setAccessibleName(QStringLiteral("详细成绩"));
    TextBox1_->setTabChangesFocus(true); // a report is read, not written: Tab goes on
    TextBox1_->setMinimumSize(460, 320);
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("LblProblem"));
    textColor(problem_, kHintColor);
    problem_->hide();
    CmdOut_ = new QPushButton(QStringLiteral("输出(&O)..."), this);
    CmdOut_->setObjectName(QStringLiteral("CmdOut"));
    auto* Label3 = new QLabel(
        QStringLiteral("注：进行内部对照或测试时请使用内部输入法才能得到准确的成绩！"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    textColor(Label3, kNoteColor);

    auto* grid = new QGridLayout(this);
    // Label2 shares row 0 with Label1, which spans both columns, and is right-aligned so that it
    // sits at the right end of the heading.
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(Label2, 0, 1, Qt::AlignRight);
    // The list spans rows 1 and 2, so the problem label under the text box lines up beside it.
    grid->addWidget(List1_, 1, 0, 2, 1);
    grid->addWidget(TextBox1_, 1, 1);
    grid->addWidget(problem_, 2, 1);
    grid->addWidget(Label3, 3, 0, 1, 2);
    grid->addWidget(CmdOut_, 3, 1, Qt::AlignRight);

    // A change of current row is the only path that shows a report, whether it comes from a click,
    // the keys or setCurrentRow.
    connect(List1_, &QListWidget::currentRowChanged, this, &FrmResult::showReport);
    // The export button follows the box: it is enabled only while the box holds text.
    connect(TextBox1_, &platform::RichTextBox::Change, this,
            [this] { CmdOut_->setEnabled(!TextBox1_->Text().isEmpty()); });
    connect(CmdOut_, &QPushButton::clicked, this, &FrmResult::exportShown);

    // Reports of a read-only program folder went to the learner's own: both are listed.
    // A report whose writing was cut short by a kill is put in place before listing.
    for (const QString& name : resultFolders) {
        const std::filesystem::path folder(name.toStdString());
        // Recovery runs before listing, so a report it puts in place appears in this opening's
        // list.
        recoverUnfinishedReports(folder);
        std::vector<ReportEntry> here = listReports(folder);
        files_.insert(files_.end(), here.begin(), here.end());
    }
    // The merged entries are sorted before the list is filled, so files_ and the rows keep the
    // same order, which every row index relies on.
    sortReports(files_);
    for (const ReportEntry& entry : files_)
        List1_->addItem(platform::toQString(entry.listedName));
    // The button is disabled before the first row is chosen. If showing that report fills the box,
    // the Change handler enables it again.
    CmdOut_->setEnabled(false);
    if (!files_.empty()) List1_->setCurrentRow(0);

    // The dialog is sized to its content once, then centred on the owner's screen, or on its own
    // screen when there is no owner.
    setFixedSize(sizeHint());
    if (const QScreen* screen = (owner ? owner : this)->screen())
        move(screen->availableGeometry().center() - rect().center());
    List1_->setFocus();
}

void FrmResult::showReport(int row) {
    problem_->hide();
    // A row of -1 arrives when the list has no current entry. In that case only the problem line
    // is hidden and the box is left as it is.
    if (row < 0 || row >= static_cast<int>(files_.size())) return;
    const ReportText report = readReportFile(files_[static_cast<std::size_t>(row)].path);
    // When a file cannot be read, shown_ is dropped and the box is emptied, so neither the view
    // nor the export keeps the previously shown report.
    if (!report.ok()) {
        shown_.reset();
        TextBox1_->clear();
        showProblem(whyUnreadable(report.problem));
        return;
    }
    shown_ = rtf::read(report.rtf);
    if (!shown_) {
        TextBox1_->clear();
        showProblem(whyUnreadable(ReportProblem::NoField));
        return;
    }
    // The box gets a recoloured copy, using its own base colour as the paper, while shown_ stays
    // exactly as it was read.
    TextBox1_->setRuns(readableReport(*shown_, TextBox1_->palette().color(QPalette::Base)));
}

void FrmResult::showProblem(const QString& reason) {
    problem_->setText(reason);
    problem_->show();
}

void FrmResult::deleteSelected() {
    const int row = List1_->currentRow();
    // Nothing happens when the list is empty, when there is no current row, or when the current
    // row has been deselected.
    if (files_.empty() || row < 0 || !List1_->currentItem()->isSelected()) return;
    const ReportEntry& entry = files_[static_cast<std::size_t>(row)];
    // A file that is already gone (ENOENT) counts as deleted, so its row is still removed. Any
    // other failure keeps the row and tells the learner why.
    if (::unlink(entry.path.c_str()) != 0 && errno != ENOENT) {
        prompts_.message(
            this, QStringLiteral("无法删除这份成绩：%1。").arg(platform::describeWriteError(errno)),
            true);
        return;
    }
    // The entry leaves files_ at the same index at which its item leaves the list, which keeps the
    // two aligned.
    files_.erase(files_.begin() + row);
    // No other report is shown in its place: the list is left without a choice.
    {
        // Blocking the list's signals stops takeItem and setCurrentRow from emitting
        // currentRowChanged, which would otherwise run showReport for a neighbouring row.
        const QSignalBlocker quiet(List1_);
        delete List1_->takeItem(row);
        List1_->setCurrentRow(-1);
        List1_->clearSelection();
    }
    // The view is emptied by hand here because showReport is not called.
    problem_->hide();
    shown_.reset();
    TextBox1_->clear();
}

void FrmResult::exportShown() {
    const std::optional<QString> target = prompts_.saveFile(
        this, QStringLiteral("输出成绩..."), QDir::homePath(),
        QStringLiteral("RTF 格式 (*.RTF *.rtf);;文本文件 (*.TXT *.txt);;所有文件 (*)"));
    // A cancelled or empty answer exports nothing.
    if (!target || target->isEmpty()) return;
    // Only a name ending in .txt, in any letter case, gives plain text. Every other name, for
    // example report.doc, is written as RTF.
    const bool plain = target->endsWith(QLatin1String(".TXT"), Qt::CaseInsensitive);
    // When shown_ is empty, the box's current runs are exported instead.
    const files::WriteResult written = results::exportReport(
        target->toStdString(), shown_ ? *shown_ : TextBox1_->runs(),
        plain ? results::ExportKind::PlainText : results::ExportKind::RichText);
    // Only a failure is reported; a successful export is silent.
    if (!written.ok)
        prompts_.message(this,
                         QStringLiteral("成绩无法输出到 %1：%2。")
                             .arg(QDir::toNativeSeparators(*target),
                                  platform::describeWriteError(written.error)),
                         true);
}

// This filter is installed on the list only. A Delete key press there deletes the selected report
// and is consumed, so the list never handles it itself; every other event goes on as usual.
bool FrmResult::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List1_ && event->type() == QEvent::KeyPress &&
        platform::virtualKeyOf(*static_cast<QKeyEvent*>(event)) == vk::Delete) {
        deleteSelected();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kelvo::results
