/*
 * Places a heading line over a read-only table that selects whole rows, with one column for each
 * header given. setRows sets the row count to the number of rows, then puts a new item in each
 * cell a row gives, setting numbers right and text left.
 */
#include "ListPage.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kelvo::historyui {

ListPage::ListPage(QWidget* parent, const QString& name, const QString& objectName,
                   const QString& heading, const QStringList& headers)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(heading, this));
    table_ = new QTableWidget(0, static_cast<int>(headers.size()), this);
    table_->setObjectName(objectName);
    table_->setAccessibleName(name);
    table_->setHorizontalHeaderLabels(headers);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_);
}

void ListPage::setRows(const std::vector<Row>& rows) {
    // Rows past the new count are dropped; each cell a row gives gets a new item in its place.
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const Row& cells = rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
            const Cell& c = cells[static_cast<std::size_t>(column)];
            auto* item = new QTableWidgetItem(c.text);
            item->setTextAlignment(c.number ? Qt::AlignRight | Qt::AlignVCenter
                                            : Qt::AlignLeft | Qt::AlignVCenter);
            table_->setItem(row, column, item);
        }
    }
}

} // namespace kelvo::historyui
