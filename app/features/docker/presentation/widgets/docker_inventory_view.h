#pragma once

#include "features/docker/domain/entities/docker_usage_entity.h"
#include "widgets/card_frame.h"

#include <QPointer>

#include <optional>

class QVBoxLayout;

namespace zazo {
class ElidedLabel;
}

namespace zazo {

class ProviderContainer;

// "O que está armazenado": Docker's volumes, images and containers, so that the user sees
// what a cleanup would touch. The list needs the engine; while it does not answer, the view
// offers to start Docker Desktop instead and never asks for the list.
class DockerInventoryView : public CardFrame {
    Q_OBJECT
public:
    DockerInventoryView(ProviderContainer &container, const DockerUsageEntity &usage, QWidget *parent = nullptr);

    // Swaps the body only when the engine's reachability changed.
    void setUsage(const DockerUsageEntity &usage);

private:
    void showBody(bool inventory);
    QWidget *buildStartPrompt();

    ProviderContainer &container_;
    QVBoxLayout *layout_;
    ElidedLabel *title_ = nullptr;
    QPointer<QWidget> body_;
    std::optional<bool> showsInventory_;
};

} // namespace zazo
