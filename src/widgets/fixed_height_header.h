#pragma once

#include <QHeaderView>

class QTableView;

// The column headings of a table whose heading row has a fixed height: its
// size hint is that height, read without measuring the sections. Qt's own
// measures every section's caption again, through any style sheet, each time
// a column is resized, and a table fitted to its width resizes them all.
class FixedHeightHeader : public QHeaderView
{
    Q_OBJECT

public:
    // Takes the place of the table's own header; sets the height.
    static FixedHeightHeader *install(QTableView *table, int height);

    explicit FixedHeightHeader(QWidget *parent = nullptr);

    QSize sizeHint() const override;
};
