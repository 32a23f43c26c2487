#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "exchange/card_import.h"
#include "exchange/chart_import.h"
#include "exchange/einvoice_reader.h"
#include "exchange/import_kinds.h"
#include "exchange/import_source.h"
#include "exchange/item_import.h"
#include "exchange/journal_import.h"
#include "exchange/order_import.h"
#include "foundation/krog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QWidget;

namespace kvist {

class BeskedSvarer;
class Kontoplan;
struct KortLister;
class RegnskabsEgenskaber;
struct TLagerGitter;
class TKladde;

// What the import dialog works on: the open set's folder and, by kind, its journal or its chart
// and properties; the window's share after an import.
struct TImportKontekst {
    QString Mappe; // the set folder, ending in a separator
    TKladde* Kladde = nullptr;
    Kontoplan* Kontoplanen = nullptr;
    RegnskabsEgenskaber* Egenskaber = nullptr;
    // The hooks of the kind the dialog imports must be set; the others are never called.
    // After journal lines came in: totals, info line, the save action.
    Krog<void()> KladdeImporteret;
    // After the chart was replaced: the chart and the pages read again.
    Krog<void()> KontoplanImporteret;
    // The card index (kind 2), the town of a postal code, and what the window does after cards
    // came in (sort, save with the number files, show the result). A group chooser for the kind
    // given (0 debtor, 1 creditor groups): true and the name when one was chosen.
    KortLister* Kort = nullptr;
    Krog<QString(const QString&)> Postdistrikt;
    Krog<void()> KortImporteret;
    Krog<bool(QWidget*, int, QString&)> VaelgGruppe;
    // Whether a group of the kind (0 debtor, 1 creditor) has the name.
    Krog<bool(int, const QString&)> GruppeFindes;
    // The items (kind 3): the set's item list, what the settings and the set give every import
    // (stock control, currencies, the chart's accounts; Webshop is the set's webshop option), the
    // supplier picker (true and the number when one was chosen), and what the window does with the
    // list the import made and the groups it met: store it, false when it could not be stored.
    QStringList* VareListe = nullptr;
    TVareImportValg VareIndstillinger;
    Krog<bool(QWidget*, QString&)> VaelgKreditor;
    Krog<bool(const QStringList& vareListe, const QStringList& grupper)> VarerImporteret;
    // The price grid (kind 4) and the column its prices go to; -1 when none does.
    TLagerGitter* Prisgitter = nullptr;
    int PrisKolonne = -1;
    // The orders (kind 5): the names of the document user fields 1-6 as the settings give them, the
    // order making over the open set (runs the function with its context and the message
    // answerer), and what the window does after documents were made.
    QStringList Brugerfeltnavne;
    Krog<void(const std::function<void(TOrdreKontekst&, BeskedSvarer&)>&)> MedOrdreKontekst;
    Krog<void()> OrdrerImporteret;
    // A supplier's e-invoice chosen as the orders' source: the cards, terms and settings its reader
    // takes (the document kind and the card picker are the dialog's).
    TEBilagLaesning EBilag;
};

// The import dialog ("TfrmImport"): a source file, how it is delimited, the mapping of its fields
// onto the target's columns, a preview and OK, which imports by the kind the caller gave. The
// mappings of the journal import can be stored under a name in "importer.dat" and chosen again;
// the name used last is kept in "status.dat". Kinds built: journal lines (0), the chart of
// accounts (1), cards (2), items (3), prices (4) and orders and invoices (5).
class TfrmImport : public QDialog {
    Q_OBJECT
public:
    TfrmImport(int art, TImportKontekst kontekst, QWidget* parent = nullptr);
    ~TfrmImport() override;

    int Art() const { return m_art; }
    // Reads the file named in the file field (ImportSourceLoad); true when it was read.
    bool IndlaesKilde();
    // What choosing a source file does: an ".xml" file is read as a purchase e-invoice into a text
    // file beside it, which becomes the source; any other file is put in the file field and read.
    void VaelgKildefil(const QString& fil);
    // Rebuilds the preview from the source lines and the mapping (ImportRefreshPreview).
    void OpdaterVisning();
    // The preview's rows, as texts (for the window's checks and tests).
    int VisteRaekker() const;
    // Stores the dialog's settings under a name (mode 0), loads a stored one (1) or deletes it (2).
    void GemDefinition(const QString& navn, int mode);

    QLineEdit* txtFil = nullptr;
    QComboBox* cmbImport = nullptr;
    QComboBox* cmbAfgraenser = nullptr;
    QCheckBox* chkCitationstegn = nullptr;
    QSpinBox* updUdelad = nullptr;
    QComboBox* cmbBeloeb = nullptr;
    QCheckBox* chkTrimTekst = nullptr;
    QCheckBox* chkBilagsnr = nullptr;
    QLineEdit* txtKonto = nullptr;
    QLineEdit* txtDrift = nullptr;
    QLineEdit* txtStatus = nullptr;
    QTableWidget* isgMap = nullptr;
    QTreeWidget* lwFil = nullptr;
    QTreeWidget* lwImport = nullptr;
    QLabel* txbInfo = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnGem = nullptr;
    QPushButton* btnSlet = nullptr;
    QComboBox* cmbKort = nullptr;
    QPushButton* btnGruppe = nullptr;
    QPushButton* btnKonto = nullptr;
    QLineEdit* txtGruppe = nullptr;
    QLabel* lblProgress = nullptr;
    QCheckBox* chkOverskrivVarer = nullptr;
    QCheckBox* chkKoeb = nullptr;
    QCheckBox* chkSalg = nullptr;
    QCheckBox* chkWebshopArticles = nullptr;
    QPushButton* btnKreditorNr = nullptr;
    QLineEdit* txtKreditorNr = nullptr;
    QComboBox* cmbBilagstype = nullptr;
    QRadioButton* optKortnr = nullptr;
    QRadioButton* optKontonr = nullptr;
    QCheckBox* chkNonIntegration = nullptr;
    // The duplicate question of the card import; the tests answer it.
    std::function<int(const TKortDublet&, bool&)> SpoergDublet;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    void byg();
    void bygKilde(QVBoxLayout* hoved);
    void bygKladdeOgKontoplan(QVBoxLayout* hoved);
    void bygKortVarerOrdrer(QVBoxLayout* hoved);
    // The lists and the preview into hoved, which scrolls; the info line and the buttons below it.
    void bygVisning(QVBoxLayout* hoved, QVBoxLayout* ytre);
    void forbindKindsValg();
    void forbindKilde();
    // What the dialog does for a kind: the panel of its own options (none for the prices), its
    // preview and its import.
    struct ArtSide {
        QWidget* TfrmImport::*Panel;
        void (TfrmImport::*Visning)(QList<QTreeWidgetItem*>& raekker, QString& fejl);
        bool (TfrmImport::*Importer)();
    };
    static const std::array<ArtSide, ImportAntalArter>& artSider();
    const ArtSide& artSide() const;
    void visKladde(QList<QTreeWidgetItem*>& raekker, QString& fejl);
    void visKontoplan(QList<QTreeWidgetItem*>& raekker, QString& fejl);
    void visKort(QList<QTreeWidgetItem*>& raekker, QString& fejl);
    void visVarer(QList<QTreeWidgetItem*>& raekker, QString& fejl);
    void visPriser(QList<QTreeWidgetItem*>& raekker, QString& fejl);
    void visFaktura(QList<QTreeWidgetItem*>& raekker, QString& fejl);
    TKontoImportValg kontoValg() const;
    // Runs the program the kind's declaration names, when the set folder has it.
    void koerArtensHook();
    QStringList kolonneTitler() const;
    QString definitionTekst() const;
    void anvendDefinition(const QString& tekst);
    void anvendValgt();
    void gemImport();
    void sletImport();
    void valgAendret();
    void okKlik();
    bool importerKladde();
    bool importerKontoplan();
    bool importerKort();
    // A card kind with a group has a group of that kind; else says what is wrong, gives false.
    bool tjekKortGruppe();
    bool importerVarer();
    bool importerPriser();
    bool importerFaktura();
    void indlaesEBilag(const QString& fil);
    // The path typed into the file field, read as choosing it reads it (Enter, or leaving the field).
    void laesIndtastetKilde();
    std::array<QString, OrdreImportKolonner> ordreKolonner() const;
    void ordreTitlerOpdater();
    // Widens the mapping, preview and source columns that are narrower than their titles.
    void visTitlerHele();
    TVareImportValg vareValg() const;
    QString mapCelle(int kolonne) const;
    TKortImportValg kortValg() const;
    void kortTypeAendret();
    TKladdeImportValg kladdeValg() const;
    TKildeValg kildeValg() const;
    // The source read again for an import into kilde. True when it holds what the dialog shows;
    // a source that cannot be read is told, and one that differs is shown as it is now and told,
    // and both give false, so nothing is imported that the user has not seen.
    bool laesKildeIgen(TImportKilde& kilde);
    void fyldKildeliste();

    int m_art;
    TImportKontekst m_ktx;
    TImportKilde m_kilde;
    TImportBilagsnr m_bilagsnr;
    bool m_indlaeser = true;
    bool m_aendret = false;
    // Typed into the file field since the source was last read (or tried): leaving the field then
    // reads what was typed, also the same path typed anew, and passing through it reads nothing.
    bool m_filTastet = false;
    bool m_vist = false;
    QWidget* panImport = nullptr;
    QWidget* panKladde = nullptr;
    QWidget* panDriftStatus = nullptr;
    QWidget* panKartotek = nullptr;
    QWidget* panGruppe = nullptr;
    QWidget* panVarer = nullptr;
    QWidget* panFaktura = nullptr;
    QLabel* lblDebKredEfterImport = nullptr;
    QPushButton* btnOpdater = nullptr;
    QPushButton* btnAabn = nullptr;
    QPushButton* btnAabnFil = nullptr;
    QPushButton* btnAnnuller = nullptr;
    bool m_stop = false;
    QLabel* lblKilde = nullptr;
    QLabel* lblVisning = nullptr;
};

} // namespace kvist
