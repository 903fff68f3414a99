#pragma once

#include "features/disk/domain/entities/disk_space_entity.h"
#include "widgets/card_frame.h"
#include "widgets/tone.h"

#include <QPointer>

class QVBoxLayout;

namespace zazo {

class Consumer;
class ProviderContainer;

// The root volume's size, use and free space with a usage bar. Watches
// mainDiskSpaceProvider and draws its loading, error or data state.
class MainDiskCardWidget : public CardFrame {
    Q_OBJECT
public:
    explicit MainDiskCardWidget(ProviderContainer &container, QWidget *parent = nullptr);

private:
    void render();
    QWidget *buildError(const QString &failureText, bool retrying);
    QWidget *buildContent(const DiskSpaceEntity &space, bool refreshing);
    QWidget *buildMetricItem(Tone color, char16_t icon, const QString &label, const QString &value);
    void refresh();
    void retry();

    Consumer *consumer_;
    QVBoxLayout *layout_;
    QPointer<QWidget> content_;
};

} // namespace zazo
