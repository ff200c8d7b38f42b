#pragma once
// The exercises of the history as a table model: one row per exercise, shown text in
// the display role and the value sorted by in kSortRole.

#include "core/history/HistoryStore.h"

#include <QAbstractTableModel>
#include <vector>

namespace kelvo::historyui {

class ExerciseTable : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kSortRole = Qt::UserRole;
    enum Column { When, Ime, Kind, Topic, Seconds, Correct, Wrong, Speed, Effective, Ratio, kColumns };

    explicit ExerciseTable(std::vector<history::StoredExercise> exercises, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const std::vector<history::StoredExercise>& exercises() const { return exercises_; }

private:
    std::vector<history::StoredExercise> exercises_;
    std::vector<results::Figures> figures_; // worked out once, not per paint
};

} // namespace kelvo::historyui
