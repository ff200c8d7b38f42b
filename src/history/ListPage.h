#pragma once
// The list pages of 学习记录 (易错字, 编码建议): a line saying what the page lists and a
// read-only table under it, named for screen readers as its tab is.

#include <QWidget>
#include <vector>

class QTableWidget;

namespace kelvo::historyui {

class ListPage : public QWidget {
public:
    // A cell: its text, and whether it is a number (set right, as figures are).
    struct Cell {
        QString text;
        bool number = false;
    };
    using Row = std::vector<Cell>;

    ListPage(QWidget* parent, const QString& name, const QString& objectName,
             const QString& heading, const QStringList& headers);

    // Replaces the rows.
    void setRows(const std::vector<Row>& rows);
    QTableWidget& table() { return *table_; }

private:
    QTableWidget* table_;
};

} // namespace kelvo::historyui
