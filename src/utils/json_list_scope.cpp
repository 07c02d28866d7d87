#include "utils/json_list_scope.h"

#include "utils/json_tree.h"

#include <QByteArray>
#include <QHash>
#include <QTimeZone>

#include <cstddef>
#include <optional>

namespace Json {

namespace {

// The shared texts are capped, so a list of unique names does not grow them.
constexpr std::size_t sharedTextBytes = 32;
constexpr std::size_t sharedTextsMost = 256;

thread_local bool scopeOpen = false;
thread_local std::optional<QHash<QByteArray, QString>> sharedTexts;
thread_local std::optional<QDateTime> listNow;
thread_local std::optional<QTimeZone> listZone;

} // namespace

ListScope::ListScope()
    : outermost_(!scopeOpen)
{
    scopeOpen = true;
}

ListScope::~ListScope()
{
    if (!outermost_)
        return;
    scopeOpen = false;
    sharedTexts.reset();
    listNow.reset();
    listZone.reset();
}

QString ListScope::text(const boost::json::string &given)
{
    if (given.size() > sharedTextBytes || !scopeOpen)
        return toQString(given);
    if (!sharedTexts)
        sharedTexts.emplace();
    // Looked up in place; kept as a copy of its own, whatever becomes of the tree.
    const QByteArray bytes = QByteArray::fromRawData(given.data(), qsizetype(given.size()));
    if (const auto it = sharedTexts->constFind(bytes); it != sharedTexts->cend())
        return it.value();
    QString made = toQString(given);
    if (std::size_t(sharedTexts->size()) < sharedTextsMost)
        sharedTexts->insert(QByteArray(given.data(), qsizetype(given.size())), made);
    return made;
}

const QTimeZone *ListScope::zone()
{
    if (!scopeOpen)
        return nullptr;
    if (!listZone)
        listZone = QTimeZone::systemTimeZone();
    return listZone->isValid() ? &*listZone : nullptr;
}

QDateTime ListScope::now()
{
    if (!scopeOpen)
        return QDateTime::currentDateTime();
    if (!listNow)
        listNow = QDateTime::currentDateTime();
    return *listNow;
}

} // namespace Json
