#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QStackedWidget;

namespace zazo {

class ElidedLabel;
class ProgressCircle;

// What one row of the developer caches page shows.
struct DevCacheRowData {
    QString key; // selection key: the cache's id, or the entry's path
    QString name;
    QString path;
    QString cost; // empty for an entry
    bool isEntry = false;
    bool measured = false;
    qint64 bytes = 0;
    QDateTime lastChanged;
    bool checked = false;
    bool checkable = true; // an entry of a ticked cache goes with it

    bool operator==(const DevCacheRowData &) const = default;
};

// A cache or one of its entries: check box, name, the path cut in its middle, when it last
// changed, what cleaning it costs (dimmed), and its size at the right, or a small progress
// circle until the size is in. Entries are indented under their cache.
class DevCacheRow : public QWidget {
    Q_OBJECT
public:
    explicit DevCacheRow(std::function<void(const QString &key)> onToggle, QWidget *parent = nullptr);

    void setData(const DevCacheRowData &data);
    const DevCacheRowData &data() const { return data_; }

    QCheckBox *checkBox() const { return check_; }
    QLabel *nameText() const { return name_; }
    ElidedLabel *pathText() const { return path_; }
    QLabel *changedText() const { return changed_; }
    QLabel *costText() const { return cost_; }
    QLabel *sizeText() const { return size_; }
    ProgressCircle *progressCircle() const { return spinner_; }

    static QString lastChangedText(const QDateTime &when);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void(const QString &)> onToggle_;
    DevCacheRowData data_;
    QWidget *indent_ = nullptr;
    QCheckBox *check_ = nullptr;
    QLabel *name_ = nullptr;
    ElidedLabel *path_ = nullptr;
    QLabel *changed_ = nullptr;
    QLabel *cost_ = nullptr;
    QStackedWidget *end_ = nullptr;
    QLabel *size_ = nullptr;
    ProgressCircle *spinner_ = nullptr;
};

} // namespace zazo
