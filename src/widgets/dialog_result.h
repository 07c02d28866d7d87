#pragma once

#include <QCoroTask>

#include <optional>

class QDialog;

// What the dialog finished with, or nothing when it is deleted first (its
// parent closed while it was open), so the awaiting coroutine always ends.
QCoro::Task<std::optional<int>> dialogResult(QDialog *dialog);
