// The layout designer's window: a design started, opened and saved, its pictures read, and the
// menus, boxes and status kept in step with the engine's design.
#include "layouts/forms/frm_designer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

#include "foundation/errors.h"
#include "foundation/files_texts.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "foundation/user_names.h"
#include "layouts/design_picture.h"
#include "layouts/design_samples.h"
#include "layouts/designer_paper.h"
#include "layouts/designer_texts.h"
#include "layouts/document_elements.h"
#include "layouts/forms/frm_design_egensk.h"
#include "layouts/forms/frm_tekster.h"
#include "layouts/label_sheets.h"
#include "layouts/layouts_texts.h"
#include "platform/gui/access_keys.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/program_icon.h"
#include "platform/gui/window_place.h"
#include "platform/reg_ini.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

const QString kDesignerSektion = QStringLiteral("Designer");

} // namespace

TfrmDesigner::FilDialogFn& TfrmDesigner::filDialog() {
    static FilDialogFn fn = [](QWidget* parent, bool gem, const QString& mappe, const QString& filter) {
        if (!gem) return QFileDialog::getOpenFileName(parent, QString(), mappe, filter);
        // The save dialog puts the filter's extension on a bare name itself, so its question before
        // replacing a file is about the file that will be written.
        QFileDialog d(parent, QString(), mappe, filter);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setFileMode(QFileDialog::AnyFile);
        const qsizetype prik = filter.lastIndexOf(QStringLiteral("*."));
        if (prik >= 0) d.setDefaultSuffix(filter.mid(prik + 2).section(QLatin1Char(')'), 0, 0));
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
        return d.selectedFiles().constFirst();
    };
    return fn;
}

TfrmDesigner::FilDialogFn TfrmDesigner::SaetFilDialog(FilDialogFn fn) {
    FilDialogFn forrige = filDialog();
    filDialog() = std::move(fn);
    return forrige;
}

TfrmDesigner::TfrmDesigner(TDesignerTilstand tilstand, QWidget* parent)
    : QDialog(parent), m_model(tilstand, parent ? parent->logicalDpiX() : 96) {
    setObjectName(QStringLiteral("frmDesigner"));
    setModal(true);
    auto* hoved = new QVBoxLayout(this);
    hoved->setContentsMargins(0, 0, 0, 0);
    hoved->setSpacing(0);
    opretHandlinger();
    opretVaerktoej();
    auto* midte = new QHBoxLayout;
    midte->setSpacing(0);
    opretKontrolpanel();
    midte->addWidget(panKontrol);
    sclPapir = new QScrollArea(this);
    sclPapir->setObjectName(QStringLiteral("sclPapir"));
    sclPapir->setFrameShape(QFrame::NoFrame);
    sclPapir->setBackgroundRole(QPalette::Dark);
    sclPapir->setAlignment(Qt::AlignCenter);
    papPapir = new TDesignerPapir(*this);
    sclPapir->setWidget(papPapir);
    // The scroll box hands its focus to the paper (which then selects "Afsender" when nothing is).
    sclPapir->setFocusProxy(papPapir);
    midte->addWidget(sclPapir, 1);
    hoved->addLayout(midte, 1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    for (int i = 0; i < 3; ++i) {
        m_statusfelter[size_t(i)] = new QLabel(StatusBar1);
        m_statusfelter[size_t(i)]->setMinimumWidth(i == 2 ? 200 : 150);
        StatusBar1->addWidget(m_statusfelter[size_t(i)]);
    }
    hoved->addWidget(StatusBar1);

    m_egenskaber = new TfrmDesignEgensk(this);
    try {
        LaesProeveTekster(m_proeve);
        m_etiketterLaest = true;
    } catch (const KvistError&) {
        // Without a label file the samples show no labels; the output tells of the file.
    }
    Indhold = [this](const TDesign& d, int felt) {
        const TFeltDef& def = m_model.Katalog()[size_t(felt)];
        int understreger = 0;
        if (def.noegle == QLatin1String("Vareliste") || def.noegle == QLatin1String("Kontoudtog")) {
            const TFeltTilstand& f = d.felter[size_t(felt)];
            QFont skrift(f.FontNavn);
            skrift.setPointSize(std::max(1, m_model.Skala().FontStr(f.FontStr)));
            const TDesignerSkala sk = m_model.Skala();
            understreger = Understreger(StorBoksStoerrelse(d, sk.MmTilPx(f.X), sk.ppi, sk.zoom).width(), skrift);
        }
        const QString t = Feltproeve(d, felt, m_proeve, understreger);
        if (t.isEmpty()) return QStringList{def.noegle};
        QStringList linjer = t.split(QLatin1Char('\n'));
        if (m_model.FastTekstNr(felt) > 0) {
            // A fixed text wraps at the right margin as the output wraps it.
            const TFeltTilstand& f = d.felter[size_t(felt)];
            const TDesignerSkala sk = m_model.Skala();
            const int bredde = StorBoksStoerrelse(d, sk.MmTilPx(f.X), sk.ppi, sk.zoom).width();
            QFont skrift(f.FontNavn);
            skrift.setPointSize(std::max(1, sk.FontStr(f.FontStr)));
            skrift.setBold(f.FontFed);
            skrift.setItalic(f.FontKur);
            skrift.setUnderline(f.FontUnd);
            if (bredde > 0) linjer = OmbrydFastTekst(linjer, bredde, QFontMetrics(skrift));
        }
        return linjer;
    };
    indlaesIndstillinger();
    fyldFeltliste();
    NytDesign(tilstand == TDesignerTilstand::Etiketark ? 15 : 1);
    // Every entry of the window's menus and pop-ups gets an access key of its own while shown.
    for (QMenu* m : findChildren<QMenu*>())
        GivAdgangstaster(m);
}

TfrmDesigner::~TfrmDesigner() {
    // Hiding moves the focus away; a font or zoom box that loses it reports its text, which must
    // reach a whole window that ignores it, not one half destroyed.
    m_fylder = true;
    hide();
}

void TfrmDesigner::SaetSaettetsData(const RegnskabsEgenskaber* egenskaber, const QString& basisValuta) {
    m_proeve.egenskaber = egenskaber;
    m_proeve.basisValuta = basisValuta;
    // The design the window started on before it knew the set takes the set's payment choices,
    // as every new design does.
    const TDesign& d = m_model.Design();
    if (!m_model.Aendret() && UdenFilnavn(d)) {
        TDesign ny = d;
        ny.betalingsId = saettetsBetaling().betalingsId;
        ny.betalingsKonto = saettetsBetaling().betalingsKonto;
        m_model.SaetDesign(std::move(ny));
    }
    Opdater();
}

TSaetBetaling TfrmDesigner::saettetsBetaling() const {
    const RegnskabsEgenskaber* e = m_proeve.egenskaber;
    if (!e) return {};
    return {std::clamp(e->BetId, 0, int(BetalingsIdValg().size()) - 1),
            std::clamp(e->BetKonto, 0, int(BetalingsKontoValg().size()) - 1)};
}

void TfrmDesigner::indlaesIndstillinger() {
    const TRegIni& r = RegIni();
    // Where the user left the window, kept on the screen; a low screen gets a lower window.
    const int hoejde = QGuiApplication::primaryScreen() && QGuiApplication::primaryScreen()->geometry().height() < 481
                           ? 476
                           : 536;
    IndlaesVinduesplads(*this, r, {kDesignerSektion, QSize(636, hoejde), 2, 2, QSize(200, 150)});
    actGitter->setChecked(r.readBool(kDesignerSektion, QStringLiteral("Gitter"), false));
    // The control panel as it was left; a new user sees it, as it holds the field list.
    actPanel->setChecked(r.readBool(kDesignerSektion, QStringLiteral("Panel"), true));
    panKontrol->setVisible(actPanel->isChecked());
    // A stored zoom outside 30-200 (or 0) would divide by zero or draw nothing: it is brought within.
    m_model.SaetZoom(int(r.readInteger(kDesignerSektion, QStringLiteral("Zoom"), DesignerZoomStandard)));
    int grid = int(r.readInteger(kDesignerSektion, QStringLiteral("GridMm"), 10));
    if (std::find(kGitterMm.begin(), kGitterMm.end(), grid) == kGitterMm.end())
        grid = 10;
    m_model.SaetGridMm(grid);
    for (const char* format : {"mnuGit%1", "popGit%1"})
        if (auto* a = findChild<QAction*>(QString::fromLatin1(format).arg(grid))) a->setChecked(true);
    actGrafiksti->setChecked(r.readBool(kDesignerSektion, QStringLiteral("VisTbGrafik"), true));
    panGrafik->setVisible(actGrafiksti->isChecked());
    papPapir->VisGitter = actGitter->isChecked();
    cmbZoom->setCurrentText(QStringLiteral("%1%").arg(m_model.Zoom()));
}

void TfrmDesigner::gemIndstillinger() {
    TRegIni& r = RegIni();
    GemVinduesplads(*this, r, kDesignerSektion);
    r.writeBool(kDesignerSektion, QStringLiteral("Gitter"), actGitter->isChecked());
    r.writeBool(kDesignerSektion, QStringLiteral("Panel"), actPanel->isChecked());
    r.writeInteger(kDesignerSektion, QStringLiteral("Zoom"), m_model.Zoom());
    r.writeInteger(kDesignerSektion, QStringLiteral("GridMm"), m_model.GridMm());
    r.writeBool(kDesignerSektion, QStringLiteral("VisTbGrafik"), actGrafiksti->isChecked());
}

void TfrmDesigner::fyldFeltliste() {
    m_fylder = true;
    clbFelt->clear();
    for (const TFeltDef& f : m_model.Katalog()) {
        auto* it = new QListWidgetItem(f.navn, clbFelt);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    m_fylder = false;
}

void TfrmDesigner::NytDesign(int nr) {
    const bool etk = nr == 15;
    const QStringList& stdNavne = StdFormularNavne();
    const QString fil = globals().ProgramMappe + (nr >= 1 && nr <= stdNavne.size() ? stdNavne[nr - 1] : QString());
    TDesign d;
    try {
        d = LoadDesignFile(fil, m_model.Tilstand(), true, saettetsBetaling(), globals().FormularMappe);
    } catch (const KvistError& e) {
        VisBesked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        d = kvist::NytDesign(m_model.Tilstand());
    }
    d.filnavn = etk ? txt::NytEtiketdesign() : txt::NyFormular();
    d.bilagType = quint8(nr <= 2 ? 0 : nr + 2);
    tagDesign(std::move(d));
}

bool TfrmDesigner::AabnDesign(const QString& fil) {
    TDesign d;
    try {
        d = LoadDesignFile(fil, m_model.Tilstand(), false, saettetsBetaling(), globals().FormularMappe);
    } catch (const KvistError& e) {
        VisBesked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        return false;
    }
    d.filnavn = fil;
    tagDesign(std::move(d));
    return true;
}

void TfrmDesigner::tagDesign(TDesign d) {
    m_egenskaber->TagPrinterOver(d);
    m_model.SaetDesign(std::move(d));
    for (int i = 0; i < 3; ++i)
        laesGrafik(-1 - i, m_model.Design().grafik[size_t(i)].sti);
    sikrEtiketter();
    Opdater();
}

bool TfrmDesigner::skrivDesign() {
    try {
        SaveDesignFile(m_model.Design(), AntalDokumentsprog(), globals().FormularMappe);
    } catch (const KvistError& e) {
        VisBesked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
        return false;
    }
    m_model.SaetUaendret();
    Opdater();
    return true;
}

bool TfrmDesigner::GemDesign() {
    return UdenFilnavn(m_model.Design()) ? GemDesignSom() : skrivDesign();
}

bool TfrmDesigner::GemDesignSom() {
    const bool etk = m_model.Tilstand() == TDesignerTilstand::Etiketark;
    const QString ext = etk ? QStringLiteral(".etk") : QStringLiteral(".fds");
    const QString filter =
        QStringLiteral("%1 %2 (*%3)").arg(QStringLiteral("Kvistborg"), etk ? txt::Etiketdesign() : txt::Formulardesign(), ext);
    QString fil;
    for (;;) {
        fil = filDialog()(this, true, globals().FormularMappe, filter);
        if (fil.isEmpty()) return false;
        // A name that came back with its extension was asked about by the dialog; one that gets it
        // here names another file, and so does another letter case of a layout there (the sets find
        // a layout whatever its case): that one must not be replaced unasked. "Nej", or a name the
        // folder cannot hold, chooses again.
        const bool spurgt = fil.endsWith(ext, Qt::CaseInsensitive);
        if (!spurgt) fil += ext;
        fil = FilTilGem(fil, spurgt, txt::GemSomTitel(), AktivBeskedSvarer());
        if (!fil.isEmpty()) break;
    }
    // A file that cannot be written leaves the design under the name it had.
    const QString foer = m_model.Design().filnavn;
    m_model.SaetFilnavn(fil);
    if (skrivDesign()) return true;
    m_model.SaetFilnavn(foer);
    return false;
}

int TfrmDesigner::GemAendringer() {
    if (!m_model.Aendret()) return IDNO;
    return VisBesked(txt::Udfyld(txt::OenskerDuAtGemmeAendringerneI(), {m_model.Design().filnavn}),
                     txt::GemFormular(), MB_YESNOCANCEL | MB_ICONQUESTION);
}

bool TfrmDesigner::AnvendZoom(const QString& tekst) {
    QString t = tekst.trimmed();
    if (!t.endsWith(QLatin1Char('%'))) t += QLatin1Char('%');
    const int z = LaesZoomTekst(t);
    if (z < 0) {
        VisBesked(txt::ZoomUdenforGraense(), txt::Stoerrelsesforhold(), MB_OK | MB_ICONINFORMATION);
        cmbZoom->setCurrentText(QStringLiteral("%1%").arg(m_model.Zoom()));
        return false;
    }
    m_model.SaetZoom(z);
    cmbZoom->setCurrentText(t);
    Opdater();
    return true;
}

void TfrmDesigner::VaelgFelt(int felt) {
    m_model.Vaelg(felt);
    fyldRedigering();
    papPapir->update();
}

QString TfrmDesigner::grafikMappe() const {
    // The folder of the picture's path (a relative one lies in the layouts' folder); without a path,
    // or when its folder is gone, the user's pictures folder, else the home folder.
    const QString sti = txtGrafik->text().trimmed();
    if (!sti.isEmpty()) {
        const QFileInfo fil(fuldSti(sti));
        if (fil.dir().exists()) return fil.absolutePath();
    }
    const QString billeder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !billeder.isEmpty() && QFileInfo(billeder).isDir() ? billeder : QDir::homePath();
}

QString TfrmDesigner::fuldSti(const QString& sti) const {
    if (sti.isEmpty() || QFileInfo(sti).isAbsolute()) return sti;
    return globals().FormularMappe + sti;
}

void TfrmDesigner::laesGrafik(int felt, const QString& sti) {
    // felt < 0: slot -1 - felt while a design is loaded.
    int nr = felt < 0 ? -1 - felt : m_model.GrafikNr(felt);
    if (nr < 0 || nr > 2) return;
    const QString fil = fuldSti(sti);
    // The layout file keeps the path: one it cannot hold would come back naming no file.
    QString fejl = felt >= 0 ? FeltTegnFejl(txt::Udfyld(txt::FeltetCiteret(), {QStringLiteral("Grafik")}), sti)
                             : QString();
    if (fejl.isEmpty()) fejl = GrafikfilFejl(fil);
    if (felt >= 0 && !fejl.isEmpty()) {
        VisBesked(fejl, QStringLiteral("Fejl"), MB_OK | MB_ICONWARNING);
        m_fylder = true;
        txtGrafik->setText(m_model.Design().grafik[size_t(nr)].sti);
        m_fylder = false;
        return;
    }
    QImage img;
    if (!fil.isEmpty() && fejl.isEmpty()) img.load(fil);
    m_billeder[size_t(nr)] = img;
    m_billedSti[size_t(nr)] = fil;
    if (felt >= 0) {
        if (QFileInfo(fil).isFile()) m_model.SaetGrafik(felt, sti);
        m_model.SaetGrafikProcent(felt, 100);
        Opdater();
    }
}

const QImage* TfrmDesigner::grafikBillede(int nr) {
    if (nr < 0 || nr > 2) return nullptr;
    if (!m_billeder[size_t(nr)].isNull()) return &m_billeder[size_t(nr)];
    // No picture loaded, or none could be: the program's own icon stands in its place.
    if (m_ikon.isNull()) m_ikon = ProgramIkon().pixmap(32, 32).toImage();
    return m_ikon.isNull() ? nullptr : &m_ikon;
}

void TfrmDesigner::fyldRedigering() {
    m_fylder = true;
    const int v = m_model.Valgt();
    clbFelt->setCurrentRow(v);
    const bool tekst = v >= 0 && m_model.GrafikNr(v) < 0;
    if (v >= 0) {
        const TFeltTilstand& f = m_model.Design().felter[size_t(v)];
        txtVenstre->setValue(f.X);
        txtTop->setValue(f.Y);
        if (tekst) {
            cmbSkrift->setCurrentText(f.FontNavn);
            cmbSkriftStr->setCurrentText(QString::number(f.FontStr));
            actFed->setChecked(f.FontFed);
            actKursiv->setChecked(f.FontKur);
            actUnderstreget->setChecked(f.FontUnd);
        } else {
            txtGrafik->setText(m_model.Design().grafik[size_t(m_model.GrafikNr(v))].sti);
        }
    }
    if (v < 0) {
        // No field (a design just opened): the boxes show nothing rather than the last selection's
        // place or picture.
        txtVenstre->clear();
        txtTop->clear();
        txtGrafik->clear();
    }
    txtVenstre->setEnabled(v >= 0);
    txtTop->setEnabled(v >= 0);
    for (QAction* a : {actFed, actKursiv, actUnderstreget, actFarve})
        a->setEnabled(tekst);
    cmbSkrift->setEnabled(tekst);
    cmbSkriftStr->setEnabled(tekst);
    actGrafikfil->setEnabled(v >= 0 && !tekst);
    actSletFelt->setEnabled(v >= 0);
    m_fylder = false;
    opdaterFelthandlinger();
    opdaterStatus();
}

void TfrmDesigner::opdaterFelthandlinger() {
    const int v = m_model.Valgt();
    const QString noegle = v >= 0 ? m_model.Katalog()[size_t(v)].noegle : QString();
    static const QStringList firmafelter{QStringLiteral("Afsender"),     QStringLiteral("Afsenderkopi"),
                                         QStringLiteral("CVRnummer"),    QStringLiteral("Firmanavn"),
                                         QStringLiteral("Firmaadresse"), QStringLiteral("Firmaoplysninger")};
    // "Rediger..." edits what the company boxes, the code line and the fixed texts show; the
    // company data only where the window can open them.
    const bool firma = firmafelter.contains(noegle);
    actRediger->setVisible(firma || noegle == QLatin1String("OCRlinje") || m_model.FastTekstNr(v) > 0);
    actRediger->setEnabled(!firma || bool(Kroge.VisFirmaoplysninger));
    actFirmaOpl->setEnabled(bool(Kroge.VisFirmaoplysninger));
    actHjaelp->setEnabled(bool(Kroge.VisHjaelp));
}

void TfrmDesigner::forberedFeltmenu() {
    const int v = m_model.Valgt();
    const TDesign& d = m_model.Design();
    const TFeltDef* def = v >= 0 ? &m_model.Katalog()[size_t(v)] : nullptr;
    const TFeltTilstand* f = v >= 0 ? &d.felter[size_t(v)] : nullptr;
    const auto er = [def](const char* noegle) { return def && def->noegle == QLatin1String(noegle); };
    const bool vareliste = er("Vareliste"), kontoudtog = er("Kontoudtog");
    // The per-field repeat belongs to kinds that can repeat their design, and never to the lists.
    const bool kanGentage = KanGentageDesign(d.bilagType);
    actGentag->setVisible(f && kanGentage && !vareliste && !kontoudtog);
    actGentag->setEnabled(d.gentagDesign);
    actGentag->setChecked(f && f->Gentag);
    actGrafikfil->setVisible(def && def->grafik);
    actDecSep->setVisible(er("Belb") || er("Belbkopi"));
    actDecSep->setChecked(d.decSep);
    actRedKontoudtogKol->setVisible(kontoudtog);
    actRedFakKolTitler->setVisible(vareliste);
    mnuKolonner->menuAction()->setVisible(vareliste);
    for (const auto& [a, valg] : m_kolonneHandlinger)
        a->setChecked(TDesignerModel::Listeflag(d, valg));
    actInklSum->setVisible(vareliste);
    actInklSum->setChecked(d.sum);
    actInklKolTitler->setVisible(vareliste || kontoudtog);
    actInklKolTitler->setChecked(d.kolTitler);
    actLinjer->setVisible(vareliste || kontoudtog);
    actLinjer->setChecked(d.linier);
    actExcludeText->setVisible(def && def->etiket != IngenEtiket);
    actExcludeText->setChecked(f && f->ExclText);
    actFixRightEdge->setVisible(er("Fakturabelb") || er("Fakturamomsbelb") || er("Fakturanettobelb"));
    actFixRightEdge->setChecked(f && f->FixRightEdge);
}

void TfrmDesigner::visPopup(bool felt, QPoint global) {
    QMenu* menu = felt ? popFelt : popPapir;
    menu->popup(global, felt ? actRediger : nullptr);
}

void TfrmDesigner::visEgenskaber(int side) {
    TEgenskabsVisning v;
    v.side = side;
    v.grafik = m_model.GrafikNr(m_model.Valgt());
    v.aendret = [this] {
        papPapir->Tilpas();
        papPapir->update();
    };
    m_model.RedigerDesign([&](TDesign& d) { return m_egenskaber->VisEgenskaber(d, v); });
    Opdater();
}

void TfrmDesigner::saetGitter(int mm) {
    m_model.SaetGridMm(mm);
    for (const char* format : {"mnuGit%1", "popGit%1"})
        if (auto* a = findChild<QAction*>(QString::fromLatin1(format).arg(mm))) a->setChecked(true);
    papPapir->update();
    opdaterStatus();
}

void TfrmDesigner::RedigerFastTekst(int nr) {
    if (m_model.FastTekstFelt(nr) < 0) return;
    QStringList navne;
    for (const TFeltDef& f : m_model.Katalog())
        navne << f.navn;
    TfrmTekst dlg(nr, navne, this);
    for (int n = 0; n < dlg.AntalSprog(); ++n)
        dlg.SaetKommatekst(n, FastTekst(m_model.Design(), nr, n));
    if (dlg.exec() != QDialog::Accepted) return;
    QStringList tekster;
    for (int n = 0; n < dlg.AntalSprog(); ++n)
        tekster << dlg.Kommatekst(n);
    m_model.SaetFastTekster(nr, tekster);
    Opdater();
}

void TfrmDesigner::laesTekster() {
    try {
        LaesProeveTekster(m_proeve);
        m_etiketterLaest = true;
    } catch (const KvistError& e) {
        VisBesked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
    }
}

void TfrmDesigner::sikrEtiketter() {
    // Without a label file there is nothing to update; the output tells of the file.
    if (!m_etiketterLaest) return;
    try {
        SikrProeveEtiketter(m_proeve, AktivBeskedSvarer(), [this] { return VisFormularetiketter(true, this); });
    } catch (const KvistError& e) {
        VisBesked(e.message(), QStringLiteral("Fejl"), MB_OK | MB_ICONERROR);
    }
}

void TfrmDesigner::opdaterStatus() {
    m_statusfelter[0]->setText(QStringLiteral("%1: %2 mm").arg(txt::Gitterstoerrelse()).arg(m_model.GridMm()));
    const TDesign& d = m_model.Design();
    if (m_model.Tilstand() == TDesignerTilstand::Formular)
        m_statusfelter[1]->setText(QStringLiteral("%1: %2 mm").arg(txt::Hoejremargin()).arg(d.hoejreMargin));
    else
        m_statusfelter[1]->setText(QStringLiteral("%1 %2: %3")
                                       .arg(txt::Antal(), txt::EtiketterStatus())
                                       .arg(EtiketterPrArk(d.horisontalAfst.toInt(), d.vertikalAfst.toInt(), d.papir,
                                                          d.retning)));
    const int nr = m_model.GrafikNr(m_model.Valgt());
    m_statusfelter[2]->setText(nr >= 0 ? QStringLiteral("%1: %2%").arg(txt::Grafikstoerrelse())
                                             .arg(m_model.Design().grafik[size_t(nr)].procent)
                                       : QString());
}

void TfrmDesigner::opdaterHandlinger() {
    actGem->setEnabled(m_model.Aendret());
    actUdskriv->setEnabled(bool(Kroge.UdskrivProeve));
}

QString TfrmDesigner::Titel() const {
    return QStringLiteral("%1 - %2")
        .arg(m_model.Tilstand() == TDesignerTilstand::Etiketark ? txt::Etiketdesigner() : txt::Formulardesigner(),
             m_model.Design().filnavn);
}

void TfrmDesigner::Opdater() {
    m_fylder = true;
    const TDesign& d = m_model.Design();
    for (int i = 0; i < clbFelt->count() && i < int(d.felter.size()); ++i)
        clbFelt->item(i)->setCheckState(d.felter[size_t(i)].placeret ? Qt::Checked : Qt::Unchecked);
    chkEtiket->setChecked(d.etiket);
    txtHorisontal->setValue(d.horisontalAfst.toInt());
    txtVertikal->setValue(d.vertikalAfst.toInt());
    m_fylder = false;
    setWindowTitle(Titel());
    papPapir->Tilpas();
    fyldRedigering();
    opdaterHandlinger();
    papPapir->update();
}

void TfrmDesigner::done(int r) {
    const int svar = GemAendringer();
    if (svar == IDCANCEL || (svar == IDYES && !GemDesign())) return;
    gemIndstillinger();
    QDialog::done(r);
}

void VisDesigner(TDesignerTilstand tilstand, QWidget* parent, const std::function<void(const QString&, int)>& udskrivProeve) {
    TfrmDesigner d(tilstand, parent);
    d.Kroge.UdskrivProeve = udskrivProeve;
    d.Opdater();
    d.exec();
}

} // namespace kvist
