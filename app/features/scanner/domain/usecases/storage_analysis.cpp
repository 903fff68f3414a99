/*
 * Groups scanned entries into applications and ranks them by size. Each entry's name is reduced to
 * a grouping key, entries with equal keys from the three lists add up in one record, and the key
 * also decides the category through the keyword table. The result is sorted largest first.
 */
#include "features/scanner/domain/usecases/storage_analysis.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace zazo {
namespace {

// Words must be lower case, because they are searched for in a lowered name; the array's length
// must follow when entries are added.
struct Keyword {
    const char *word;
    AppCategory category;
};

// Tested in this order and the first match wins: every browser keyword comes first, so
// "arc" or "edge" inside a longer name makes it a browser.
constexpr std::array<Keyword, 29> kKeywords = {{
    {"chrome", AppCategory::browser},          {"safari", AppCategory::browser},
    {"firefox", AppCategory::browser},         {"edge", AppCategory::browser},
    {"opera", AppCategory::browser},           {"brave", AppCategory::browser},
    {"arc", AppCategory::browser},             {"vivaldi", AppCategory::browser},
    {"xcode", AppCategory::development},       {"android", AppCategory::development},
    {"studio", AppCategory::development},      {"code", AppCategory::development},
    {"intellij", AppCategory::development},    {"docker", AppCategory::development},
    {"terminal", AppCategory::development},    {"iterm", AppCategory::development},
    {"git", AppCategory::development},         {"postman", AppCategory::development},
    {"simulator", AppCategory::development},   {"emulator", AppCategory::development},
    {"adobe", AppCategory::creative},          {"photoshop", AppCategory::creative},
    {"illustrator", AppCategory::creative},    {"figma", AppCategory::creative},
    {"sketch", AppCategory::creative},         {"blender", AppCategory::creative},
    {"final cut", AppCategory::creative},      {"affinity", AppCategory::creative},
    {"davinci", AppCategory::creative},
}};

} // namespace

// Reduces a reverse-domain name to its last segment with a capital first letter:
// "com.example.editor" has three segments and becomes "Editor". "com.example" has only two and
// stays whole, as does a name with another prefix. The prefix test is case-sensitive.
QString appGroupingKey(const QString &name) {
    const QStringList segments = name.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    QString key = name;
    if (segments.size() > 2
        && (segments.first() == QLatin1String("com") || segments.first() == QLatin1String("org")
            || segments.first() == QLatin1String("io"))) {
        key = segments.last();
        if (!key.isEmpty()) {
            const QString first = key.left(1);
            const QString upper = first.toUpper();
            if (upper != first) key = upper + key.mid(1);
        }
    }
    // The suffix only triggers the removal, which then takes out every occurrence:
    // "ServiceHubService" becomes "Hub", and a bare "Service" becomes an empty key.
    if (key.endsWith(QLatin1String("Service"))) key.remove(QStringLiteral("Service"));
    return key;
}

AppCategory classifyApp(const QString &name) {
    const QString lower = name.toLower();
    for (const Keyword &keyword : kKeywords) {
        // Matches anywhere in the name, not on whole words: "Digital" contains "git" and counts as
        // development.
        if (lower.contains(QLatin1String(keyword.word))) return keyword.category;
    }
    return AppCategory::other;
}

QList<AppUsageEntity> analyzeStorage(const ScannerItemList &caches, const ScannerItemList &logs,
                                     const ScannerItemList &derivedData) {
    QList<AppUsageEntity> apps;
    // Holds positions in apps rather than pointers, since appending may move the records.
    QHash<QString, qsizetype> indexOfKey;
    for (const ScannerItemList *list : {&caches, &logs, &derivedData}) {
        for (const ScannerItemEntity &item : *list) {
            const QString key = appGroupingKey(item.name);
            auto found = indexOfKey.constFind(key);
            if (found == indexOfKey.cend()) {
                found = indexOfKey.insert(key, apps.size());
                apps.append(AppUsageEntity{key, 0, {}, classifyApp(key)});
            }
            // Taken after the possible append, so the reference stays valid for the two updates
            // below.
            AppUsageEntity &app = apps[*found];
            app.items.append(item);
            app.totalSize += item.size;
        }
    }
    // Being stable, the sort leaves equal totals in first-seen order: caches, then logs, then
    // DerivedData.
    std::stable_sort(apps.begin(), apps.end(),
                     [](const AppUsageEntity &a, const AppUsageEntity &b) { return a.totalSize > b.totalSize; });
    return apps;
}

} // namespace zazo
