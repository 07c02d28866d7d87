#pragma once

#include "models/doubt.h"

#include <QWidget>

// One doubt as a conversation, with a composer to answer it.
class TeacherDoubtDetailScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherDoubtDetailScreen(Doubt doubt, QWidget *parent = nullptr);

private:
    Doubt doubt_;
};
