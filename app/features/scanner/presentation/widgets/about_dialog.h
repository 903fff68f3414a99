#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace zazo {

// The About box: brand icon, version, a line on what the program does, the credit and a
// link to the maker's page, which opens in the browser and leaves the dialog open. A window
// of its own that blocks nothing, as About windows on the Mac are.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);

    QLabel *versionLabel() const { return version_; }
    QLabel *linkLabel() const { return link_; }
    QPushButton *okButton() const { return ok_; }

private:
    QLabel *version_;
    QLabel *link_;
    QPushButton *ok_;
};

} // namespace zazo
