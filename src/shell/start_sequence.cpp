/*
 * Prepares the user's data at program start: it finds the set to reopen, puts the standard layouts
 * in place and upgrades label and column settings after a version change. The three jobs do not
 * call one another; they share the message channel svarer. A KvistError thrown while a set or
 * label file is being handled ends that step with a message, and the start continues. The label
 * steps all read the user's label file, change it in memory and save it, so their order decides
 * the final lists.
 */
#include "shell/start_sequence.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/texts.h"
#include "foundation/userdata.h"
#include "platform/reg_ini.h"
#include "lifecycle/open_set.h"
#include "lifecycle/restored_names.h"
#include "sets/data_folder.h"
#include "sets/folder_steps.h"
#include "sets/set_files.h"
#include "shell/shell_texts.h"

namespace kvist {

namespace {

const QString kEtiketFil = QStringLiteral("etiket.dat");

QString brugerEtiketFil() {
    return BrugerdataFil(kEtiketFil);
}

// Tells the user once that a label file could not be read, however many steps of one upgrade fail
// on it.
class EtiketFejlMelder {
public:
    EtiketFejlMelder(const QString& programMappe, BeskedSvarer& svarer) : m_programMappe(programMappe), m_svarer(svarer) {}
    void operator()() {
        if (m_meldt) return;
        m_meldt = true;
        m_svarer.Besked(
            txt::Udfyld(txt::FejlVedIndlaesningAfFil(), {QDir::toNativeSeparators(m_programMappe + kEtiketFil)}),
            txt::Fejl(), MB_OK | MB_ICONWARNING);
    }

private:
    // Both members are references, so the reporter must not outlive the folder string and the
    // svarer it was built with; here it is a local of the function that received them.
    const QString& m_programMappe;
    BeskedSvarer& m_svarer;
    bool m_meldt = false;
};

void konverterEtiketKolonner(const QString& prefix, const QString& programMappe, EtiketFejlMelder& meld) {
    const QString brugerFil = brugerEtiketFil();
    // Without a label file of the user's own there is nothing to extend, and none is created.
    if (!QFile::exists(brugerFil)) return;
    try {
        NavnVaerdiListe bruger = NavnVaerdiListe::laes(brugerFil);
        // The folder and the file name are joined as they stand, so programMappe must end in a
        // separator.
        const NavnVaerdiListe skabelon = NavnVaerdiListe::laes(programMappe + kEtiketFil);
        for (int n = 0; n < 5; ++n) {
            const QString noegle = prefix + QString::number(n);
            const QStringList a = LeesKommatekst(skabelon.vaerdi(noegle));
            QStringList b = LeesKommatekst(bruger.vaerdi(noegle));
            // Only positions the user's list lacks are filled, each from the same position in the
            // template. Template 5,8,25,9 and user 6,7 give 6,7,25,9; a list that is as long or
            // longer keeps its entries.
            while (b.size() < a.size())
                b.append(a.at(b.size()));
            bruger.saetVaerdi(noegle, SkrivKommatekst(b));
        }
        // Saved once, after all five keys, so an exception while reading either file leaves the
        // user's file unwritten.
        bruger.gem(brugerFil);
    } catch (const KvistError&) {
        meld();
    }
}

} // namespace

SidsteRegnskab FindSidsteRegnskab(TRegIni& regIni, const QString& dataMappe, BeskedSvarer& svarer) {
    SidsteRegnskab sidste;
    const QString gemt = regIni.readString(QStringLiteral("Start"), QStringLiteral("SidsteMappe"), QString());
    // A set folder made, swapped or deleted by a step a kill cut short is whole again before any
    // set is opened.
    FuldfoerMappetrin(dataMappe);
    const QString mappe = GemtRegnskabsmappe(dataMappe, gemt);
    if (mappe.isEmpty()) return sidste;
    try {
        const QString fil = FilIMappe(mappe, kRegnskabFil);
        if (!QFileInfo::exists(fil)) return sidste;
        const QString navn = LaesRegnskabVaerdiIMappe(mappe, QStringLiteral("Navn"));
        if (navn.isEmpty()) {
            svarer.Besked(txt::Udfyld(txt::RegnskabsfilenHarIntetNavn(), {QDir::toNativeSeparators(fil)}),
                          txt::Fejl(), MB_OK | MB_ICONERROR);
            return sidste;
        }
        // Filled in only when both the file and its name have been found, so every earlier way out
        // hands back two empty strings.
        sidste.mappe = mappe;
        sidste.navn = navn;
    } catch (const KvistError& e) {
        svarer.Besked(txt::Udfyld(txt::SidsteRegnskabKanIkkeAabnes(), {e.message()}), txt::Fejl(),
                      MB_OK | MB_ICONERROR);
    }
    return sidste;
}

void KopierStandardFormularer(const QString& programMappe, const QString& formularMappe, BeskedSvarer& svarer) {
    QDir().mkpath(formularMappe);
    // Layouts restored by an earlier version in lower case get their own names back first, so
    // none of the user's layouts is hidden behind a fresh copy.
    GivEgenStavning(formularMappe, QStringLiteral("Formularer"));
    // The two lists are paired by position: std holds the name in the program folder, filer the
    // name the copy gets in the layout folder. Reordering one alone would give layouts the wrong
    // names.
    const QStringList& std = StdFormularNavne();
    QStringList mangler;
    // The source is checked before the target, so a missing shipped layout is reported even when
    // the user already has a file of that name.
    auto kopier = [&](const QString& navn, const QString& til) {
        const QString fra = programMappe + navn;
        if (!QFileInfo(fra).isFile()) {
            mangler << QDir::toNativeSeparators(fra);
            return;
        }
        // Never over an existing file.
        if (QFileInfo::exists(til)) return;
        // QFile::copy returns false when it fails and does not overwrite, so a failed copy joins
        // the same list as a missing source.
        if (!QFile::copy(fra, til)) mangler << QDir::toNativeSeparators(fra);
    };
    const QStringList& filer = StandardFormularFiler();
    for (int i = 0; i < filer.size() && i < std.size(); ++i)
        kopier(std[i], formularMappe + filer[i]);
    // One message for the lot, naming each file.
    if (!mangler.isEmpty())
        svarer.Besked(txt::Udfyld(txt::StandardformularerMangler(), {mangler.join(QStringLiteral(", "))}),
                      txt::Fejl(), MB_OK | MB_ICONWARNING);
}

void KonverterEtiketKolonner(const QString& prefix, const QString& programMappe, BeskedSvarer& svarer) {
    // The reporter lives for this call only, so a later call with another prefix can show the
    // message again.
    EtiketFejlMelder meld(programMappe, svarer);
    konverterEtiketKolonner(prefix, programMappe, meld);
}

void OpgraderBrugerfiler(TRegIni& regIni, const QString& programVersion, const QString& programMappe,
                         BeskedSvarer& svarer) {
    const QString start = QStringLiteral("Start");
    const QString udskriv = QStringLiteral("Udskriv");
    const QString forrige = regIni.readString(start, QStringLiteral("SidsteVer"), QString());
    // Each step belongs to one version change: a start of the same version touches nothing.
    if (forrige == programVersion) return;
    // The previous version is already held in forrige, which the steps below go by. With the new
    // one stored now, the next start of this version returns early, even if a step below fails.
    regIni.writeString(start, QStringLiteral("SidsteVer"), programVersion);
    const std::array<int, 3> v = VersionsNumre(forrige);
    const int a = v[0], b = v[1], c = v[2];
    const QString brugerFil = brugerEtiketFil();
    // Shared by all the label steps below, which is what limits them to one message between them.
    EtiketFejlMelder meld(programMappe, svarer);

    // The account statement's columns come from the program's template.
    if ((a < 2 || b < 2 || c < 2) && QFile::exists(brugerFil)) {
        try {
            NavnVaerdiListe bruger = NavnVaerdiListe::laes(brugerFil);
            const NavnVaerdiListe skabelon = NavnVaerdiListe::laes(programMappe + kEtiketFil);
            for (const char* n : {"0", "1"}) {
                const QString noegle = QStringLiteral("KontoudtogKol_") + QLatin1String(n);
                // These two keys are replaced outright by the template's value, unlike the lists
                // that konverterEtiketKolonner extends and whose existing entries it keeps.
                bruger.saetVaerdi(noegle, skabelon.vaerdi(noegle));
            }
            bruger.gem(brugerFil);
        } catch (const KvistError&) {
            meld();
        }
    }
    // Applies to 2.7.0 up to 2.7.2. Each item column list is cut to its first nine entries, so one
    // of eleven loses its last two; shorter lists stay as they are.
    if (a == 2 && b == 7 && c < 3 && QFile::exists(brugerFil)) {
        try {
            NavnVaerdiListe bruger = NavnVaerdiListe::laes(brugerFil);
            for (int n = 0; n < 5; ++n) {
                const QString noegle = QStringLiteral("Varekol_") + QString::number(n);
                QStringList liste = LeesKommatekst(bruger.vaerdi(noegle));
                while (liste.size() > 9)
                    liste.removeLast();
                bruger.saetVaerdi(noegle, SkrivKommatekst(liste));
            }
            bruger.gem(brugerFil);
        } catch (const KvistError&) {
            meld();
        }
    }
    // Applies to versions before 4.2. It must follow the cut above: coming from 2.7.1, entries
    // beyond the ninth are first dropped and then refilled from the template, if that has more
    // than nine. The other way round, the lists would end at nine.
    if (a < 4 || (a == 4 && b < 2)) {
        konverterEtiketKolonner(QStringLiteral("Etiket_"), programMappe, meld);
        konverterEtiketKolonner(QStringLiteral("Varekol_"), programMappe, meld);
    }
    const QString kolBalanceBudget = QStringLiteral("5,8,25,9,9,9,9,0,0,9,9,9,10,0,0,0,9,3");
    // Before 3.4 both column layouts are overwritten, from 3.4 until 4.0 only the budget one, and
    // from 4.0 neither, so later users keep their stored widths.
    if (a < 3 || (a == 3 && b < 4)) {
        regIni.writeString(udskriv, QStringLiteral("KolBalance"), QStringLiteral("5,8,25,9,9,0,9,9,9,0,9,9"));
        regIni.writeString(udskriv, QStringLiteral("KolBalanceBudget"), kolBalanceBudget);
    } else if (a < 4) {
        regIni.writeString(udskriv, QStringLiteral("KolBalanceBudget"), kolBalanceBudget);
    }
}

} // namespace kvist
