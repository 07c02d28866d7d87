#pragma once

#include "models/public_pages.h"
#include "widgets/card_binder.h"
#include "widgets/card_grid.h"
#include "widgets/card_list_model.h"

#include <QList>

// The branches of a roadmap node, two abreast, each a tile 1.25 times as
// wide as it is high with its name and course count, opening the branch's
// roadmap. It stands in the page as tall as its rows, up to the page's
// visible height, and makes only the tiles near the view; those leaving it
// show the branches coming into it.
class RoadmapBranchGrid : public CardGrid, private CardBinder
{
    Q_OBJECT

public:
    explicit RoadmapBranchGrid(QList<RoadmapBranch> branches, QWidget *parent = nullptr);

Q_SIGNALS:
    void branchChosen(const RoadmapBranch &branch);

private:
    QWidget *make(int row, QWidget *parent) override;
    bool rebinds() const override { return true; }
    void bind(int row, QWidget *card) override;
    int cardHeight(int row, int cardWidth) const override;

    CardRecords<RoadmapBranch> branches_{nullptr};
};
