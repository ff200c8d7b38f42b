#pragma once
// The exercises of the history as a table model: the rows of the kind and period chosen,
// sorted by the column clicked. After the columns that say what the exercise was come its
// figures, one column each, in the figure catalogue's order. It filters and sorts itself:
// a history of years holds a hundred thousand rows, which a proxy would compare as
// variants.

#include "core/history/HistoryStore.h"
#include "core/history/Progress.h"
#include "core/results/FigureCatalogue.h"

#include <QAbstractTableModel>
#include <optional>
#include <vector>

namespace kelvo::historyui {

class ExerciseTable : public QAbstractTableModel {
    Q_OBJECT
public:
    // The columns before the figures.
    enum Column { When, Ime, Kind, Topic, Seconds, Correct, Wrong, kFirstFigure };
    // The column of a figure.
    static int columnOf(results::Figure figure) { return kFirstFigure + static_cast<int>(figure); }
    static int columns() {
        return kFirstFigure + static_cast<int>(results::figureCatalogue().size());
    }
    // A column's width in pixels; 0 for the one that takes the room left.
    static int widthOf(int column);

    // `exercises` newest first, as the store reads them; all are shown until a filter is set.
    explicit ExerciseTable(std::vector<history::StoredExercise> exercises,
                           QObject* parent = nullptr);

    // Shows the exercises `filter` lets through, in the order last sorted by.
    void setFilter(const history::ChartFilter& filter);
    void sort(int column, Qt::SortOrder order) override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Every exercise, newest first, whatever is shown.
    const std::vector<history::StoredExercise>& exercises() const { return exercises_; }
    // The exercise of a row shown.
    const history::StoredExercise& shownAt(int row) const;
    // The exercises shown, in the order shown.
    std::vector<history::StoredExercise> shown() const;

private:
    std::optional<double> figure(std::size_t exercise, std::size_t figure) const;
    // Whether exercise `a` comes before `b` in `column` read upward.
    bool lessThan(std::size_t a, std::size_t b, int column) const;
    void order();

    std::vector<history::StoredExercise> exercises_;
    // Each exercise's figures, worked out once, not per paint; none where unknown.
    std::vector<std::optional<double>> figures_; // exercise by exercise
    std::size_t figureCount_;
    std::vector<std::int64_t> days_; // each exercise's local day, for the filter
    std::vector<std::size_t> shown_; // the exercises shown, in the order shown
    history::ChartFilter filter_;
    int sortColumn_ = When;
    Qt::SortOrder sortOrder_ = Qt::DescendingOrder;
};

} // namespace kelvo::historyui
