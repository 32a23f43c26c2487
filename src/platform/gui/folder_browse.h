#pragma once

#include <QDialog>
#include <QPersistentModelIndex>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QFileSystemModel;

namespace kvist {

// Choosing a folder with a prompt: the prompt stands in the dialog above the folder tree (a
// window title would cut it off), the chosen folder in an edit that also takes a typed path, and
// Return presses OK.
class TfrmVaelgMappe : public QDialog {
    Q_OBJECT
public:
    TfrmVaelgMappe(QWidget* parent, const QString& tekst, const QString& start);

    // The folder in the edit, without a trailing separator; empty when the edit is empty.
    QString Mappe() const;

    // OK keeps a folder only when it is given with its whole path: a bare name would otherwise
    // land wherever the program happened to be started from.
    void accept() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void visMappe(const QString& mappe);

    QLabel* lblTekst = nullptr;
    QTreeView* trvMapper = nullptr;
    QFileSystemModel* m_model = nullptr;
    QLineEdit* txtMappe = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAnnuller = nullptr;
    QPersistentModelIndex m_vist; // the folder kept in view while the tree is read
};

// Shows TfrmVaelgMappe modally; the chosen folder, or empty when the user cancelled.
QString VaelgMappe(QWidget* parent, const QString& tekst, const QString& start);

} // namespace kvist
