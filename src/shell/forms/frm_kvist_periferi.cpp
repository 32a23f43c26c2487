// The main window's housekeeping and outer commands: saving flagged data when the program is idle,
// help, the calculator, the error list's hide command, the details and list views, and the
// launchers of dialogs still to come (the imports are in frm_kvist_import.cpp).
#include "shell/forms/frm_kvist.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTimer>
#include <QUrl>

#include "exchange/forms/frm_online.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "ledger/forms/error_panel.h"
#include "ledger/forms/frm_kladde.h"
#include "lifecycle/close_set.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "platform/gui/date_key.h"
#include "shell/forms/help_key.h"
#include "shell/launchers.h"
#include "shell/shell_texts.h"

namespace kvist {

namespace {

// Every key or click the user finishes may have changed something: an idle moment is asked for.
class TomgangsFilter : public QObject {
public:
    explicit TomgangsFilter(TfrmKvist* vindue) : QObject(vindue), m_vindue(vindue) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
            m_vindue->PlanlaegTomgang();
            break;
        default:
            break;
        }
        return false;
    }

private:
    TfrmKvist* m_vindue;
};

} // namespace

void TfrmKvist::opretPeriferiHandlinger() {
    // The details and list views of the list pages: one choice, kept per page.
    QAction* actDetaljer = nyHandling("actDetaljer", txt::ActDetaljer());
    QAction* actOversigt = nyHandling("actOversigt", txt::ActOversigt());
    auto* visning = new QActionGroup(this);
    for (QAction* a : {actDetaljer, actOversigt}) {
        a->setCheckable(true);
        visning->addAction(a);
    }
    connect(actDetaljer, &QAction::triggered, this, [this] {
        VisDetaljer(true);
        AktuelSide()->GemDetaljevisning(true);
    });
    connect(actOversigt, &QAction::triggered, this, [this] {
        VisDetaljer(false);
        AktuelSide()->GemDetaljevisning(false);
    });

    // The journal check's error list under the grid.
    QAction* actSkjulFejl =
        nyHandling("actSkjulFejl", txt::ActSkjulFejl(), QKeySequence(QStringLiteral("Alt+F8")));
    connect(actSkjulFejl, &QAction::triggered, this, [this] {
        m_frmKladde->FejlPanel()->hide();
        OpdaterHandlinger();
    });

    // Help: the page's topic, the keys, the contents.
    if (QAction* hjaelp = findChild<QAction*>(QStringLiteral("actHjaelp"))) {
        hjaelp->setEnabled(true);
        connect(hjaelp, &QAction::triggered, this, [this] { VisHjaelp(HjaelpeEmne(m_aktivSide)); });
    }
    if (QAction* genveje = findChild<QAction*>(QStringLiteral("actGenveje"))) {
        genveje->setEnabled(true);
        connect(genveje, &QAction::triggered, this, [this] { VisHjaelp(HjaelpeEmneGenveje); });
    }
    auto* indhold = new QAction(txt::IndholdOgIndeks(), this);
    indhold->setObjectName(QStringLiteral("Indholdogindeks1"));
    connect(indhold, &QAction::triggered, this, [this] { VisHjaelp(-1); });

    QAction* actCalc =
        nyHandling("actCalc", txt::ActLommeregner(), QKeySequence(QStringLiteral("Ctrl+Shift+L")), true);
    connect(actCalc, &QAction::triggered, this, &TfrmKvist::StartLommeregner);
    // The remote-support program has no counterpart here: its command is never shown.
    QAction* actFjernsupport = nyHandling("actFjernsupport", txt::ActFjernsupport());
    actFjernsupport->setVisible(false);

    // The online service's home page, in the desktop's browser: its own address, or an HTTPS
    // address from the settings ("Start"/"NorvaneOnlineAdresse"); any other address is not opened.
    QAction* actOnline = nyHandling("actNorvaneOnline", txt::ActNorvaneOnline());
    QUrl online(
        RegIni()
            .readString(QStringLiteral("Start"), QStringLiteral("NorvaneOnlineAdresse"), QString())
            .trimmed(),
        QUrl::StrictMode);
    if (!online.isValid() || online.scheme().toLower() != QLatin1String("https") || online.host().isEmpty())
        online = QUrl(QString::fromLatin1(OnlineForsideAdresse));
    actOnline->setEnabled(true);
    connect(actOnline, &QAction::triggered, this, [online] {
        if (!QDesktopServices::openUrl(online))
            VisBesked(txt::Udfyld(txt::OnlineKanIkkeAabnes(), {txt::Produktnavn(), online.toString()}),
                      txt::ActNorvaneOnline(), MB_OK | MB_ICONINFORMATION);
    });

    // Dialogs of other parts of the program, disabled until they are there.
    for (auto [navn, caption] : {std::pair{"actImportKladde", txt::ActImportKladde()},
                                 std::pair{"actImportKontoplan", txt::ActImportKontoplan()},
                                 std::pair{"actImportKartotek", txt::ActImportKartotek()},
                                 std::pair{"actImportVarer", txt::ActImportVarer()},
                                 std::pair{"actImportFaktura", txt::ActImportFaktura()},
                                 std::pair{"actDesigner", txt::ActDesigner()},
                                 std::pair{"actEtiketDesigner", txt::ActEtiketDesigner()}})
        nyHandling(navn, caption);
    // Journal lines and the chart of accounts are imported; the other kinds stay greyed.
    opretImportHandlinger();
    opretDesignerHandlinger();
    opretWebshopHandlinger();

    // Idle saving follows every finished key or click anywhere in the program.
    m_tomgangsFilter = new TomgangsFilter(this);
    qApp->installEventFilter(m_tomgangsFilter);
}

// ---- Idle saving ---------------------------------------------------------------------------------

void TfrmKvist::MarkerKartotekAendret(bool aendret) {
    m_aendringer.KartotekAendret = aendret;
    if (aendret) PlanlaegTomgang();
}

void TfrmKvist::MarkerVarerAendret(bool aendret) {
    m_aendringer.VarerAendret = aendret;
    if (aendret) PlanlaegTomgang();
}

void TfrmKvist::PlanlaegTomgang() {
    if (m_tomgangPlanlagt) return;
    m_tomgangPlanlagt = true;
    // A zero-interval timer runs once the events waiting now have been handled.
    QTimer::singleShot(0, this, [this] {
        m_tomgangPlanlagt = false;
        ApplicationEvents1Idle();
    });
}

void TfrmKvist::ApplicationEvents1Idle() {
    if (!m_regnskab.Aaben) return;
    TTomgangsRutiner r;
    // The cards, items, cases and activities are written by their own parts of the program, which
    // fill in their routines here as they come; until then nothing of theirs is flagged.
    kartotekTomgang(r);
    r.GemSagsgrupper = [this] { gemSagsgrupper(); };
    r.VisSager = [this] { visSager(); };
    r.GemSager = [this] { gemSager(); };
    varerTilTomgang(r);
    aktivitetsrutiner(r);
    r.GemIniListe = [this] {
        if (m_iniGemFejlet || !m_regnskab.IniListe.Modified) return;
        try {
            GemIniListe(m_regnskab);
        } catch (const KvistError& e) {
            m_iniGemFejlet = true;
            VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
    };
    GemVedTomgang(m_aendringer, r);
}

void TfrmKvist::gemAendring(const std::function<void()>& gem, bool& aendret, bool& fortalt) {
    if (!m_regnskab.Aaben) return;
    try {
        gem();
        aendret = false;
        fortalt = false;
    } catch (const KvistError& e) {
        LogFejl(e.message());
        if (fortalt) return;
        fortalt = true;
        VisBesked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
    }
}

// ---- Help and outside programs -------------------------------------------------------------------

TfrmKvist::HjaelpeAabnerFn TfrmKvist::SaetHjaelpeAabner(HjaelpeAabnerFn fn) {
    return kvist::SaetHjaelpeAabner(std::move(fn));
}

void TfrmKvist::VisHjaelp(int emne) {
    VisHjaelpeemne(emne);
}

void TfrmKvist::StartLommeregner() {
    const QString program = FindLommeregner(qEnvironmentVariable("PATH"));
    if (!program.isEmpty() && QProcess::startDetached(program, {})) return;
    // The desktop's calculators the program looks for, named: "a, b ... eller z".
    QStringList navne = Lommeregnere();
    const QString sidste = navne.takeLast();
    const QString liste = navne.join(QStringLiteral(", ")) + QStringLiteral(" eller ") + sidste;
    VisBesked(txt::Udfyld(txt::LommeregnerMangler(), {txt::Produktnavn(), liste}), txt::ActLommeregner(),
              MB_OK | MB_ICONINFORMATION);
}

bool TfrmKvist::DatoGenvej(QDateEdit* sender, const QKeyEvent* key) {
    return kvist::DatoGenvej(sender, key);
}

} // namespace kvist
