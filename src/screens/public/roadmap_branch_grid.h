#pragma once

#include "models/public_pages.h"
#include "widgets/card_grid.h"

#include <QList>

// The branches of a roadmap node, two abreast, each a tile 1.25 times as
// wide as it is high with its name and course count, opening the branch's
// roadmap. It stands in the page as tall as its rows, up to the page's
// visible height, and makes only the tiles near the view.
class RoadmapBranchGrid : public CardGrid
{
    Q_OBJECT

public:
    explicit RoadmapBranchGrid(QList<RoadmapBranch> branches, QWidget *parent = nullptr);

Q_SIGNALS:
    void branchChosen(const RoadmapBranch &branch);

private:
    QList<RoadmapBranch> branches_;
};
