#pragma once
// The exercises of the history as a table model: one row per exercise, shown text in
// the display role and the value sorted by in kSortRole. After the columns that say what
// the exercise was come its figures, one column each, in the figure catalogue's order.

#include "core/history/HistoryStore.h"
#include "core/history/Progress.h"
#include "core/results/FigureCatalogue.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <optional>
#include <vector>

namespace kelvo::historyui {

class ExerciseTable : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kSortRole = Qt::UserRole;
    // The columns before the figures.
    enum Column { When, Ime, Kind, Topic, Seconds, Correct, Wrong, kFirstFigure };
    // The column of a figure.
    static int columnOf(results::Figure figure) { return kFirstFigure + static_cast<int>(figure); }
    static int columns() {
        return kFirstFigure + static_cast<int>(results::figureCatalogue().size());
    }
    // A column's width in pixels; 0 for the one that takes the room left.
    static int widthOf(int column);

    explicit ExerciseTable(std::vector<history::StoredExercise> exercises,
                           QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const std::vector<history::StoredExercise>& exercises() const { return exercises_; }
    bool accepts(int row, const history::ChartFilter& filter) const;

private:
    std::vector<history::StoredExercise> exercises_;
    // Each exercise's figures, worked out once, not per paint; none where unknown.
    std::vector<std::vector<std::optional<double>>> figures_;
    std::vector<std::int64_t> days_; // each exercise's local day, for the filter
};

// The rows of the kind and period chosen, sorted by the column clicked.
class ExerciseFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit ExerciseFilter(ExerciseTable& table, QObject* parent = nullptr);
    void setFilter(const history::ChartFilter& filter);
    // The exercises the filter lets through, in the table's order.
    std::vector<history::StoredExercise> accepted() const;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    ExerciseTable& table_;
    history::ChartFilter filter_;
};

} // namespace kelvo::historyui
