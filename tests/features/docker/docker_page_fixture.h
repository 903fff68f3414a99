/*
 * Puts a real DockerUsagePage on screen with its Docker and disk providers overridden by fakes,
 * and looks up its parts by object name or type. The constructor fills the fake before it builds
 * the page, so the first answer is already the wanted one. Afterwards tests steer the answers and
 * read the call counts through `docker`, and read what the page shows through the lookups.
 */
#pragma once

#include "features/disk/fake_disk_datasource.h"
#include "features/disk/presentation/providers/disk_providers.h"
#include "features/docker/fake_docker_datasource.h"
#include "features/docker/presentation/pages/docker_usage_page.h"
#include "features/docker/presentation/providers/docker_providers.h"
#include "features/docker/presentation/widgets/nuclear_cleanup.h"
#include "features/docker/presentation/widgets/safe_cleanup.h"
#include "support/shown_text.h"
#include "support/no_retries.h"
#include "support/quick_waits.h"
#include "widgets/elided_label.h"
#include "widgets/page_toolbar.h"

#include <QLabel>
#include <QToolButton>

#include <memory>

namespace zazo::test {

// The Docker page on a fake data source, shown, with the lookups its tests share.
struct PageFixture {
    // Passing a `fake` lets a test prepare it first, for instance with `hold` set to see the
    // loading state. Its `usage` is replaced by the argument in any case.
    explicit PageFixture(DockerUsageModel usage, std::shared_ptr<FakeDockerDatasource> fake = std::make_shared<FakeDockerDatasource>())
        : docker(std::move(fake)),
          container({dockerDatasourceProvider.overrideWithValue(docker), diskDatasourceProvider.overrideWithValue(disk),
                     quickWaitsOverride()}) {
        docker->usage = std::move(usage);
        noRetries(container);
        page = std::make_unique<DockerUsagePage>(container);
        page->resize(760, 900);
        page->show();
    }

    QString text(const QString &name) const { return shownText(*page, name); }
    // The value of the metric row whose label is `label`, or "<none>".
    QString metric(const QString &label) const {
        // The first row with exactly this label wins. A row is expected to hold a metricLabel and
        // a metricValue, as both are used without a null test.
        for (QWidget *row : page->findChildren<QWidget *>(QStringLiteral("metricRow")))
            if (row->findChild<ElidedLabel *>(QStringLiteral("metricLabel"))->text() == label)
                return row->findChild<QLabel *>(QStringLiteral("metricValue"))->text();
        return QStringLiteral("<none>");
    }
    QString hint(const QString &label) const {
        for (QWidget *row : page->findChildren<QWidget *>(QStringLiteral("metricRow")))
            if (row->findChild<ElidedLabel *>(QStringLiteral("metricLabel"))->text() == label) {
                auto *hint = row->findChild<QLabel *>(QStringLiteral("metricHint"));
                return hint ? hint->text() : QString();
            }
        return QStringLiteral("<none>");
    }
    SafeCleanup *safe() const { return page->findChild<SafeCleanup *>(); }
    NuclearCleanup *nuclear() const { return page->findChild<NuclearCleanup *>(); }
    QToolButton *refreshButton() const {
        return page->findChild<PageToolbar *>()->buttonFor(page->refreshAction());
    }

    // The order of these members matters: `docker` and `disk` must exist when the container's
    // overrides copy them, and `page`, declared last, is destroyed before the container it was
    // built on.
    std::shared_ptr<FakeDockerDatasource> docker;
    std::shared_ptr<FakeDiskDatasource> disk = std::make_shared<FakeDiskDatasource>();
    ProviderContainer container;
    std::unique_ptr<DockerUsagePage> page;
};

} // namespace zazo::test
