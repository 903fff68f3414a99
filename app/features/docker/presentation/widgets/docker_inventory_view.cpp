/*
 * Fills a card with one of two bodies: the inventory, or a prompt to start Docker Desktop. Both
 * the constructor and setUsage() go through showBody(), which swaps the body when the engine's
 * reachability differs from what is on screen. The inventory body watches its provider and turns
 * each state (loading, error, empty, list) into one kind of content. It builds new widgets when
 * the kind changes and otherwise updates those already there. Nothing flows back from the prompt:
 * its button starts a task, and a later setUsage() brings the result.
 */
#include "features/docker/presentation/widgets/docker_inventory_view.h"

#include "core/async/started_task.h"
#include "core/failure.h"
#include "core/state/consumer.h"
#include "features/docker/presentation/providers/docker_providers.h"
#include "features/docker/presentation/providers/docker_reset_notifier.h"
#include "features/docker/presentation/widgets/docker_inventory_list.h"
#include "features/docker/presentation/widgets/docker_style.h"
#include "widgets/elided_label.h"
#include "widgets/material_icon.h"
#include "widgets/progress_circle.h"
#include "widgets/widget_parts.h"

#include <QEvent>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zazo {

using namespace WidgetParts;

namespace {

// The inventory itself. It watches the inventory holder on its own, so that replacing it by
// the start prompt ends the watch and the container releases the list. The report is costly
// (it sizes every volume), so it is first asked for when the body is first shown, not when
// the window builds its pages.
class InventoryBody final : public QWidget {
public:
    // The constructor only hands render() over as a callback. The watch itself is set up inside
    // render(), so building the body starts no read.
    explicit InventoryBody(ProviderContainer &container)
        : consumer_(new Consumer(this, container, [this] { render(); })), layout_(new QVBoxLayout(this)) {
        setObjectName(QStringLiteral("inventoryBody"));
        layout_->setContentsMargins(0, 0, 0, 0);
    }

protected:
    // Qt sends a show event each time the page is revealed again. Testing for Shown::nothing lets
    // only the first one start the watch; later renders come from the consumer.
    void showEvent(QShowEvent *event) override {
        QWidget::showEvent(event);
        if (shown_ == Shown::nothing) render();
    }

private:
    // Which content stands in the layout. render() compares against it to choose between building
    // and updating; nothing holds only until the first render.
    enum class Shown { nothing, loading, error, empty, list };

    void render() {
        const AsyncValue<DockerInventoryEntity> inventory = consumer_->watch(dockerInventoryProvider);
        // While a new list is read the old one stays (when() gives the previous data).
        inventory.when(
            [&] {
                // A repeated loading state keeps the circle that is already turning instead of
                // replacing it with a new one.
                if (shown_ != Shown::loading) show(Shown::loading, buildLoading());
            },
            [&](const std::exception_ptr &error) {
                const QString text = QStringLiteral("Não foi possível listar: ") + failureText(error);
                // The kind alone is not enough here: a second failure with another message needs a
                // new label. The same message again keeps the label, and with it any text the user
                // has selected.
                if (shown_ != Shown::error || text != shownError_) {
                    shownError_ = text;
                    show(Shown::error, line(text, QStringLiteral("inventoryError")));
                }
            },
            [&](const DockerInventoryEntity &value) {
                // This must return before the lines below, because without the list content list_
                // and buildCache_ are null.
                if (value.isEmpty()) {
                    if (shown_ != Shown::empty)
                        show(Shown::empty, line(QStringLiteral("Nada armazenado."), QStringLiteral("inventoryEmpty")));
                    return;
                }
                // show() has to come first: buildList() sets list_ and buildCache_, which the next
                // lines dereference. If the list is already up, both are just given the new
                // values.
                if (shown_ != Shown::list) show(Shown::list, buildList());
                list_->setInventory(value);
                // A build cache of 0 bytes hides its line, while the list above stays.
                buildCache_->setVisible(value.buildCacheBytes > 0);
                buildCache_->setText(QStringLiteral("Cache de build: ")
                                     + DockerUsageEntity::formatBytes(value.buildCacheBytes));
            });
    }

    // Records the kind together with the swap, so that shown_ and content_ agree. Inside this
    // class the name hides QWidget::show(), which stays reachable through a QWidget pointer.
    void show(Shown shown, QWidget *content) {
        shown_ = shown;
        replaceContent(*layout_, content_, content);
    }

    // Error texts pass through here too, hence the wrapping for long messages and the mouse
    // selection for copying them.
    QLabel *line(const QString &content, const QString &name) const {
        auto *label = text(content, Tone::text(0.7));
        label->setObjectName(name);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    }

    QWidget *buildLoading() const {
        auto *box = new QWidget;
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 4, 0, 4);
        row->setSpacing(8);
        auto *circle = new ProgressCircle(16);
        circle->setObjectName(QStringLiteral("inventoryProgress"));
        circle->setAccessibleName(QStringLiteral("Carregando"));
        row->addWidget(circle);
        row->addWidget(line(QStringLiteral("Lendo o conteúdo do Docker..."), QStringLiteral("inventoryLoading")), 1);
        return box;
    }

    // Both widgets are still empty on return; render() fills them right after. The box owns them,
    // so they go when the box is replaced.
    QWidget *buildList() {
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        list_ = new DockerInventoryList;
        column->addWidget(list_);
        buildCache_ = text(QString(), Tone::text());
        buildCache_->setObjectName(QStringLiteral("buildCache"));
        column->addWidget(buildCache_);
        return box;
    }

    Consumer *consumer_;
    QVBoxLayout *layout_;
    // Qt's parent tree owns these three widgets. QPointer turns null when one is deleted with its
    // box, so no stale address is left after a swap.
    QPointer<QWidget> content_;
    QPointer<DockerInventoryList> list_;
    QPointer<QLabel> buildCache_;
    Shown shown_ = Shown::nothing;
    // Compared only while shown_ is error, so a text left from an earlier failure has no effect.
    QString shownError_;
};

} // namespace

DockerInventoryView::DockerInventoryView(ProviderContainer &container, const DockerUsageEntity &usage, QWidget *parent)
    : CardFrame(parent), container_(container), layout_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("dockerInventoryView"));
    layout_->setContentsMargins(20, 18, 20, 18);
    layout_->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(icon(MaterialIcon::list, 22, kDockerBlue, QStringLiteral("Lista")));
    title_ = elidedText(QStringLiteral("O que está armazenado"), Tone::text(), QFont::Bold, 2);
    title_->setObjectName(QStringLiteral("inventoryTitle"));
    header->addWidget(title_, 1);
    layout_->addLayout(header);
    // showsInventory_ is still unset here, so this first call builds a body for either value.
    showBody(usage.engineReachable);
}

// Only the reachability matters here; a report that differs just in its sizes changes nothing in
// this card.
void DockerInventoryView::setUsage(const DockerUsageEntity &usage) { showBody(usage.engineReachable); }


// An unset optional equals neither true nor false. Unset then true builds the inventory, true
// again returns at once, and false replaces it with the prompt.
void DockerInventoryView::showBody(bool inventory) {
    if (showsInventory_ == inventory) return;
    showsInventory_ = inventory;
    // A new InventoryBody begins at Shown::nothing, so when the engine comes back the list is
    // asked for again on that body's first show event.
    replaceContent(*layout_, body_, inventory ? new InventoryBody(container_) : buildStartPrompt());
}

QWidget *DockerInventoryView::buildStartPrompt() {
    auto *prompt = new QWidget;
    prompt->setObjectName(QStringLiteral("startPrompt"));
    auto *row = new QHBoxLayout(prompt);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto *message = text(QStringLiteral("Para listar imagens, containers e volumes, o Docker Desktop precisa estar rodando."),
                         Tone::text(0.7));
    message->setObjectName(QStringLiteral("startPromptText"));
    message->setWordWrap(true);
    row->addWidget(message, 1);
    QPushButton *start = largeButton(QStringLiteral("Iniciar Docker Desktop"));
    start->setObjectName(QStringLiteral("startDockerButton"));
    // No progress and no disabling: the page's next measurement is what shows the outcome.
    connect(start, &QPushButton::clicked, this, [this] {
        // The notifier is looked up at the click, not when the prompt is built. container_ is held
        // by reference, so the container must outlive this view.
        startTask(container_.notifier(dockerResetProvider).openDockerApp(), QStringLiteral("Starting Docker Desktop"));
    });
    row->addWidget(start, 0, Qt::AlignVCenter);
    return prompt;
}

} // namespace zazo
