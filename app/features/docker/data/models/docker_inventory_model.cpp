/*
 * Turns the verbose report into an inventory. One line of the text is decoded, its member arrays
 * are walked through list, and the elements go through image, container or volume, which fill in
 * defaults for absent members. Build cache entries leave only their summed size. The pointers from
 * list refer into the decoded report, so it has to stay alive until the last loop ends.
 */
#include "features/docker/data/models/docker_inventory_model.h"

#include "features/docker/data/models/docker_category_usage_model.h"
#include "features/docker/domain/entities/byte_count.h"

#include <algorithm>

namespace zazo {
namespace {

template<typename Item>
void largestFirst(QList<Item> &items) {
    // Stable, so items of equal size keep their report order: sizes 5, 9, 5 become 9, 5, 5 with
    // the earlier 5 still ahead.
    std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) { return a.size > b.size; });
}

} // namespace

DockerInventoryEntity DockerInventoryModel::fromSystemDfVerbose(const QString &text) {
    const QStringList lines = DockerJson::lines(text);
    // Lines before the first one starting with a brace are passed over. If that line does not
    // decode, later ones are not tried and the result is the empty inventory.
    const auto first = std::find_if(lines.cbegin(), lines.cend(),
                                    [](const QString &line) { return line.trimmed().startsWith(QLatin1Char('{')); });
    if (first == lines.cend()) return DockerInventoryEntity::empty;
    const auto report = DockerJson::object(first->trimmed());
    if (!report) return DockerInventoryEntity::empty;

    DockerInventoryEntity inventory;
    for (const Json *item : list(*report, "Images")) inventory.images.append(image(*item));
    for (const Json *item : list(*report, "Containers")) inventory.containers.append(container(*item));
    for (const Json *item : list(*report, "Volumes")) inventory.volumes.append(volume(*item));
    for (const Json *item : list(*report, "BuildCache"))
        inventory.buildCacheBytes = ByteCount::saturatingAdd(inventory.buildCacheBytes, size(*item, "Size"));
    // Containers are left in report order; only images and volumes are sorted.
    largestFirst(inventory.images);
    largestFirst(inventory.volumes);
    return inventory;
}

QList<const DockerInventoryModel::Json *> DockerInventoryModel::list(const Json &report, const char *key) {
    QList<const Json *> objects;
    const auto member = report.find(key);
    if (member == report.end() || !member->is_array()) return objects;
    for (const Json &element : *member) {
        // Stores the element's address inside the report rather than a copy, which is why the loop
        // variable must stay a reference.
        if (element.is_object()) objects.append(&element);
    }
    return objects;
}

qint64 DockerInventoryModel::size(const Json &item, const char *key) {
    // The default takes the same path as real text: "0B" parses to 0, as "1.2GB" parses to
    // 1200000000.
    return DockerCategoryUsageModel::parseHumanSize(DockerJson::text(item, key).value_or(QStringLiteral("0B")));
}

qint64 DockerInventoryModel::integer(const Json &item, const char *key) { return DockerJson::integer(item, key); }

// A null text member reads as an absent one: "null" is nothing a person should see as a name.
DockerImageItem DockerInventoryModel::image(const Json &item) {
    DockerImageItem image;
    image.repository = DockerJson::text(item, "Repository").value_or(QStringLiteral("<none>"));
    image.tag = DockerJson::text(item, "Tag").value_or(QStringLiteral("<none>"));
    image.size = size(item, "Size");
    image.containers = integer(item, "Containers");
    image.createdSince = DockerJson::text(item, "CreatedSince").value_or(QString());
    return image;
}

DockerContainerItem DockerInventoryModel::container(const Json &item) {
    DockerContainerItem container;
    // Names wins over Name, and "?" stands in when both are absent or null. A Names that is
    // present but empty is kept as it is.
    container.name = DockerJson::text(item, "Names").value_or(DockerJson::text(item, "Name").value_or(QStringLiteral("?")));
    container.image = DockerJson::text(item, "Image").value_or(QString());
    container.status = DockerJson::text(item, "Status").value_or(QString());
    container.size = size(item, "Size");
    return container;
}

DockerVolumeItem DockerInventoryModel::volume(const Json &item) {
    DockerVolumeItem volume;
    volume.name = DockerJson::text(item, "Name").value_or(QStringLiteral("?"));
    volume.size = size(item, "Size");
    volume.links = integer(item, "Links");
    return volume;
}

} // namespace zazo
