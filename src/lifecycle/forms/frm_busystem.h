#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace kvist {

// The system backup dialog (TfrmBUSystem): a backup of the whole data folder into a chosen folder,
// or a restore from a chosen system backup. The caller sets the mode and fills the hooks.
class TfrmBUSystem : public QDialog {
    Q_OBJECT
public:
    enum Tilstand { Sikkerhedskopi = 0, Gendan = 1 };

    struct Kroge {
        // Before a backup: asks about an unsaved journal; false when the user chose Cancel.
        std::function<bool()> gemKladde;
        // Before a restore, once the user has said yes: closes the open set; false stops.
        std::function<bool()> lukRegnskab;
        // After a restore: opens the set of the folder given, the highest restored
        // (AabnEfterGendannelse).
        std::function<void(const QString& mappe)> aabnEfterGendannelse;
    };

    TfrmBUSystem(QWidget* parent, int tilstand, const QString& dataMappe, Kroge kroge);

    // After a backup: the outer archive made, empty when none was.
    const QString& Arkiv() const { return m_arkiv; }

    // Replace the folder and file pickers (tests); each gives the one before.
    using MappeVaelger = std::function<QString(QWidget*, const QString& start)>;
    using FilVaelger = std::function<QString(QWidget*, const QString& start)>;
    static MappeVaelger SaetMappeVaelger(MappeVaelger v);
    static FilVaelger SaetFilVaelger(FilVaelger v);

    // Shows a system backup's descriptor (SystemBackupInfoShow).
    void SystemBackupInfoShow(const QString& descriptor);

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void vaelg();
    void start();
    void visStatus(const QString& tekst);
    void passHoejde();
    bool fremskridt(const QString& fil, int procent);

    int m_tilstand;
    QString m_dataMappe;
    Kroge m_kroge;
    QString m_arkiv;
    bool m_koerer = false;
    bool m_afbrudt = false;

    QLineEdit* txtSystemBUPath = nullptr;
    QPushButton* btnSelect = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
    QLabel* lblProgress = nullptr;
    QLabel* lblStatus = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPlainTextEdit* MemoPartsInBackup = nullptr;
    QLabel* imgInfo = nullptr;
};

} // namespace kvist
