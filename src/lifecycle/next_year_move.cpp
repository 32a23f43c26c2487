#include "lifecycle/next_year_move.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "cases_calendar/activity_list.h"
#include "foundation/errors.h"
#include "foundation/file_lock.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/text_file.h"
#include "ledger/debkred_postings.h"
#include "lifecycle/accounting_set.h"
#include "lifecycle/next_year_files.h"
#include "lifecycle/next_year_marker.h"
#include "lifecycle/next_year_texts.h"
#include "lifecycle/year_end.h"
#include "sets/linked_years.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

// Removes the first "<id>=..." entry of a lines or texts file; true when there was one, whose value
// goes to vaerdi when given.
bool fjernIndgang(QStringList& linjer, qint32 id, QString* vaerdi = nullptr) {
    const QString navn = QString::number(id) + QLatin1Char('=');
    for (qsizetype i = 0; i < linjer.size(); ++i) {
        if (!linjer[i].startsWith(navn)) continue;
        if (vaerdi) *vaerdi = linjer[i].mid(navn.size());
        linjer.removeAt(i);
        return true;
    }
    return false;
}

// What hangs on a document that left this year: the reservation of its lines is taken back from
// this year's items (the linked year's items already carry it), and the activities its lines name
// are released as when it is deleted (a credit note's are transferred again).
void slipBilagetsLager(TRegnskab& regnskab, const TFakturaRec& bilag, const QString& linjer,
                       const TLagerKontekst& lager, BeskedSvarer& svarer, TFlytningAendrede& aendrede) {
    if (linjer.isEmpty()) return;
    if (!bilag.erTilbud()) {
        try {
            TLagerBilag b;
            b.Art = bilag.Type;
            b.Kurs = bilag.Kurs;
            b.Reserver = true;
            b.Negativ = true;
            OpdaterLagerForBilag(linjer, b, regnskab.Varer, lager, svarer);
            aendrede.Varer = true;
        } catch (const KvistError& f) {
            svarer.Besked(f.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        }
    }
    if (!bilag.erKoebsbilag())
        aendrede.Aktiviteter = OpdaterAktiviteterFraBilag(regnskab.Aktiviteter, bilag.Id, 0, linjer, QString(),
                                                          bilag.erArt(Bilagsart::Salgskreditnota), false);
}

} // namespace

bool FlytBilagTilNytAar(TRegnskab& regnskab, const QString& nyMappe, qint32 id, quint8 type,
                        const TLagerKontekst& lager, BeskedSvarer& svarer, TFlytningAendrede* aendrede) {
    const bool salg = type != 2 && type != 3;
    const QString mappe = AddBackslash(regnskab.Mappe());
    const QString ny = AddBackslash(nyMappe);
    TBilagsfiler kilde, maal;
    try {
        kilde = LaesBilagsfiler(mappe, salg);
        maal = LaesBilagsfiler(ny, salg);
    } catch (const KvistError& f) {
        svarer.Besked(f.message() + QStringLiteral("\r\n\r\n") +
                          txt::Udfyld(txt::BilagIkkeOverfoert(),
                                      {QDir::toNativeSeparators(mappe), QDir::toNativeSeparators(ny)}),
                      txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    // The headers in memory are the open set's; when its lists were not loaded, its file is.
    TFakturaListe& hukommelse = salg ? regnskab.Salgsbilag : regnskab.Koebsbilag;
    TFakturaListe liste = hukommelse.empty() ? kilde.hoveder : hukommelse;
    const auto it = std::find_if(liste.begin(), liste.end(), [id](const TFakturaRec& h) { return h.Id == id; });
    if (it == liste.end()) return false;
    const TFakturaRec bilag = *it;
    if (bilag.Fakturanr != 0) {
        svarer.Besked(txt::KanIkkeFlytteBogfoertBilag(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    // Into the linked year as the closing of this year would carry it.
    QString konflikt;
    if (!FletBilagTilNytAar({bilag}, kilde, maal, true, &konflikt)) {
        svarer.Besked(txt::Udfyld(txt::BilagFindesAllerede(), {konflikt}), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    // Out of this year: the header, the line entry and the text entry. A lines or texts file without
    // the entry is left as it is (a missing one is not made).
    liste.erase(it);
    QStringList linjer = kilde.linjer;
    QStringList tekster = kilde.tekster;
    QString bilagetsLinjer;
    const bool udenLinjer = fjernIndgang(linjer, id, &bilagetsLinjer);
    const bool udenTekster = fjernIndgang(tekster, id);

    const QStringList navne = BilagsfilNavne(salg);
    TAarsFortryd fortryd;
    try {
        // Before the first write: a kill in the middle is put back at the next opening.
        fortryd.brugMarkoer(ny, mappe);
        for (const QString& navn : navne)
            fortryd.husk(FilIMappe(ny, navn));
        SkrivBilagsfiler(ny, salg, maal);
        // The card balances are recomputed when the linked year is next opened.
        SkrivStatusNoegler(ny, {{QStringLiteral("UpdateKartotekSaldo"), QStringLiteral("true")}}, fortryd);
        const QString hoveder = FilIMappe(mappe, navne[0]);
        fortryd.husk(hoveder);
        SkrivFakturafil(hoveder, liste);
        if (udenLinjer) {
            const QString fil = FilIMappe(mappe, navne[1]);
            fortryd.husk(fil);
            SkrivTekstfil(fil, linjer);
        }
        if (udenTekster) {
            const QString fil = FilIMappe(mappe, navne[2]);
            fortryd.husk(fil);
            SkrivTekstfil(fil, tekster);
        }
    } catch (const KvistError& f) {
        const QStringList rest = fortryd.fortryd();
        QString tekst = f.message();
        if (!rest.isEmpty())
            tekst += QStringLiteral("\r\n\r\nDisse filer kunne ikke føres tilbage til, hvad de var før flytningen:\r\n") +
                     rest.join(QStringLiteral("\r\n"));
        svarer.Besked(tekst, txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    fortryd.glem();
    if (!hukommelse.empty()) hukommelse = std::move(liste);
    (salg ? regnskab.Bilagstekster.SalgsbilagTekster : regnskab.Bilagstekster.KoebsbilagTekster)
        .removeName(QString::number(id));
    TFlytningAendrede egne;
    slipBilagetsLager(regnskab, bilag, bilagetsLinjer, lager, svarer, aendrede ? *aendrede : egne);
    return true;
}

bool FlytMarkeretBilagTilNytAar(TRegnskab& regnskab, const QString& dataMappe, const TFakturaListe& markerede,
                                const TLagerKontekst& lager, BeskedSvarer& svarer, TFlytningAendrede* aendrede) {
    if (markerede.size() != 1) return false;
    if (svarer.Besked(txt::BilagFlyttesTilNytAar(), txt::Bekraeft(),
                      MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) return false;
    const QString mappe = AddBackslash(regnskab.Mappe());
    QString ny;
    try {
        ny = FindRegnskabsmappe(dataMappe, LaesStatusVaerdiIMappe(mappe, QStringLiteral("NyOpretDato")), mappe);
    } catch (const KvistError&) {
        // A status file that cannot be read names no linked year.
    }
    if (ny.isEmpty() || !QFileInfo(ny).isDir()) {
        svarer.Besked(txt::FlytBilagMislykkedes(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    // The linked year alone (its files and its set lock) for as long as the document is moved.
    FilLaas nytAar;
    if (!TagAndetAar(ny, nytAar, svarer)) return false;
    if (HarAfbrudtNytAar(ny) && !TjekAfbrudtNytAar(ny, {mappe, ny}, svarer)) return false;
    const TFakturaRec& bilag = markerede.front();
    if (!FlytBilagTilNytAar(regnskab, ny, bilag.Id, bilag.Type, lager, svarer, aendrede)) {
        svarer.Besked(txt::FlytBilagMislykkedes(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

} // namespace kvist
