#pragma once
// The result browser "测试成绩": the stored reports listed by the tested name, the
// chosen one shown as rich text, Delete removing a report's file at once, and
// "输出(&O)..." exporting what the view holds as RTF or plain text. Every opening reads
// the Result folder afresh.

#include "core/results/ReportFile.h"
#include "core/rtf/Rtf.h"

#include <QDialog>
#include <QStringList>
#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace kelvo::platform {
class RichTextBox;
class UserPrompts;
} // namespace kelvo::platform

namespace kelvo::results {

class FrmResult : public QDialog {
    Q_OBJECT
public:
    // The reports of every folder in `resultFolders`, listed together by name.
    FrmResult(QWidget* owner, const QStringList& resultFolders, platform::UserPrompts& prompts);

    // The report shown for the entry at `row` of the name list (-1: none).
    void showReport(int row);
    // The report at the selected entry is deleted (the Delete key).
    void deleteSelected();
    // "输出(&O)...".
    void exportShown();

    platform::RichTextBox& view() { return *TextBox1_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showProblem(const QString& reason);

    platform::UserPrompts& prompts_;
    std::vector<ReportEntry> files_; // File1: position i is the name list's entry i
    // The report shown as its file has it; the box may show its colours made to read in a
    // dark look, and the export writes the report's own.
    std::optional<rtf::Document> shown_;
    QListWidget* List1_;
    platform::RichTextBox* TextBox1_;
    QPushButton* CmdOut_;
    QLabel* problem_; // why the chosen report cannot be shown
};

} // namespace kelvo::results
