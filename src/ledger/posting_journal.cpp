/*
 * Takes the open journal from the posting command to the finished run, with the refusals and
 * questions put through the context's Svarer. BogfoerKassekladde is the outer path: it secures a
 * file name, asks KanBogfoere, runs the journal check and the confirming question, then calls
 * BogfoerKladde, and it turns AbortError and KvistError into a false result. BogfoerKladde
 * prepares the run, asks the warnings that Bogfoeringsadvarsel builds, and writes last. The steps
 * share the context: the journal check fills FremtidigeDatoer and KladdeAdvarsler, which the
 * warnings read afterwards, so the check must come first.
 */
#include "ledger/posting_journal.h"

#include "foundation/amounts.h"
#include "foundation/errors.h"
#include "foundation/file_lock.h"
#include "foundation/message_box.h"
#include "foundation/texts.h"
#include "ledger/chart.h"
#include "ledger/chart_fields.h"
#include "ledger/journal.h"
#include "ledger/journal_check.h"
#include "ledger/posting_run_parts.h"
#include "ledger/voucher_register.h"
#include "sets/set_files.h"
#include "sets/set_properties.h"

#include <QDir>
#include <vector>

// The journal's posting workflow: may it be posted, the journal check, the warnings and the
// question, each asked through the context's answerer; the run itself is posting_run.cpp.

namespace kvist {

namespace bogfoering {

// Gives, in chart order, the numbers of the rows whose type index is 0 or 1; a row whose caption
// is not a whole number is passed over. Bogfoeringsadvarsel hands the list to the search for
// reused vouchers.
std::vector<int> driftStatusKonti(const Kontoplan& kontoplan) {
    std::vector<int> konti;
    for (const TKontoplanRaekke& r : kontoplan.raekker()) {
        const int t = KontotypeIndeks(r.sub[kkType]);
        qint64 nr = 0;
        if ((t == 0 || t == 1) && TryStrToInt64(r.caption.trimmed(), nr))
            konti.push_back(static_cast<int>(nr));
    }
    return konti;
}

bool spoergAdvarsel(const TBogfoeringsKontekst& k, const QString& tekst) {
    return k.Svarer.SpoergAdvarsel(tekst);
}

} // namespace bogfoering

// The checks run from the set itself to the linked next year and last to a cut-short run, and the
// first that fails ends the call.
bool KanBogfoere(const TBogfoeringsKontekst& k) {
    using namespace bogfoering;
    kraevRegnskab(k);
    const RegnskabsTilstand& t = *k.Tilstand;
    if (t.Skrivebeskyttet) {
        k.Svarer.Besked(QStringLiteral("Du kan ikke bogføre i dette regnskab."),
                        QStringLiteral("Skrivebeskyttet"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // A file that cannot be had alone is told as what it is: held by another program,
    // write-protected, a link or no regular file.
    auto laast = [&k](const QString& mappe) {
        // The result is true when the folder is an obstacle, and the user has then already been
        // told, so callers just return false. An occupied file gets an empty box title, other
        // causes the error title.
        const MappeLaasFejl f = FindFilLaasFejl(mappe);
        if (f.udfald == LaasUdfald::Laast) return false;
        k.Svarer.Besked(FilLaasBesked(f, mappe), f.udfald == LaasUdfald::Optaget ? QString() : txt::Fejl(),
                        MB_OK | MB_ICONERROR);
        return true;
    };
    // The open set's lock, held since its opening, keeps every other instance of the program out of
    // its files; only without it is every file tried alone. What the run writes is checked as it
    // goes (links, files that cannot be written), before its first record.
    if (!(k.Laas && k.Laas->erLaast()) && laast(k.Mappe)) return false;
    // A linked next year whose folder no longer exists is passed over and does not hinder posting.
    if (t.NytAarTilknyttet && !t.NytAarMappe.isEmpty() && QDir(t.NytAarMappe).exists()) {
        if (laast(t.NytAarMappe)) return false;
        // The following year open in another program is not written to behind its back.
        FilLaas nytAar;
        QString fejl;
        QString navn = LaesRegnskabVaerdiIMappe(t.NytAarMappe, QStringLiteral("Navn"));
        // A set without a stored name is called by its folder path, so LaasRegnskab still gets
        // something to name it by.
        if (navn.isEmpty()) navn = QDir::toNativeSeparators(t.NytAarMappe);
        if (!LaasRegnskab(t.NytAarMappe, navn, nytAar, fejl)) {
            k.Svarer.Besked(fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
            return false;
        }
    }
    // A run cut short must be dealt with first, or its records could be posted a second time.
    if (HarAfbrudtBogfoering(k.Mappe) && !TjekAfbrudtBogfoering(k.Mappe, k.Tilstand, k.Svarer)) return false;
    return true;
}

// Success is judged by the file name after the save attempt, so a "save as" that leaves the name
// empty gives false.
bool KladdeHarFil(TKladde& kladde, BeskedSvarer& svarer) {
    if (kladde.AktuelKladdefil.isEmpty()) kladde.GemKladdeSom(svarer);
    return !kladde.AktuelKladdefil.isEmpty();
}

// Only the two amount cells count: a last row with an account but no amount is still empty. A grid
// without rows gives true as well.
bool SidsteKladdelinjeTom(const TKladde& kladde) {
    const int sidste = kladde.AntalLinjer();
    if (sidste < 1) return true;
    return kladde.Celle(kladde.Kol().Debet, sidste).isEmpty() &&
           kladde.Celle(kladde.Kol().Kredit, sidste).isEmpty();
}

// Brings each amount to one sign convention, negative for an expense and positive for income, and
// compares it with the kind of account. Rows without a numeric account are skipped, and an amount
// that cannot be parsed counts as 0 and gives no warning.
QString Fortegnsadvarsler(const TKladde& kladde, const Kontoplan& kontoplan) {
    const KladdeKolonner& kol = kladde.Kol();
    const int mode = kladde.Bogfoeringsmaade();
    QString linjer;
    for (int row = 1; row <= kladde.AntalLinjer(); ++row) {
        const QString kontoTekst = kladde.Celle(kol.Konto, row).trimmed();
        if (kontoTekst.isEmpty()) continue;
        qint64 konto = 0;
        if (!TryStrToInt64(kontoTekst, konto)) continue;
        qint64 beloeb = TryParseAmount(kladde.Celle(kol.Debet, row)).value_or(0);
        if (beloeb != 0) {
            // In these two modes a debit is an expense: debit 500 becomes -500 and warns on an
            // income account, while credit 500 stays positive and warns on an expense account. In
            // other modes the debit cell's own sign is used.
            if (mode == optDrift || mode == optDebetKredit) beloeb = -beloeb;
        } else {
            // The credit cell is read only when the debit cell gives 0, so a row with both amounts
            // is judged by its debit.
            beloeb = TryParseAmount(kladde.Celle(kol.Kredit, row)).value_or(0);
        }
        const QString linje =
            QStringLiteral("Linje %1: Der er posteret en %2 på konto %3, der normalt anvendes til %4.");
        if (beloeb < 0 && ErIndtaegtskonto(kontoplan, konto))
            linjer +=
                QStringLiteral("\r\n") +
                linje.arg(row).arg(QStringLiteral("udgift")).arg(konto).arg(QStringLiteral("indtægter"));
        else if (beloeb > 0 && ErUdgiftskonto(kontoplan, konto))
            linjer +=
                QStringLiteral("\r\n") +
                linje.arg(row).arg(QStringLiteral("indtægt")).arg(konto).arg(QStringLiteral("udgifter"));
    }
    if (linjer.isEmpty()) return {};
    return QStringLiteral("Advarsel:") + linjer;
}

std::optional<TBogfoeringsadvarsel> Bogfoeringsadvarsel(const TBogfoeringsKontekst& k, int nr) {
    using namespace bogfoering;
    switch (nr) {
    case 0: {
        if (k.FremtidigeDatoer.isEmpty()) return std::nullopt;
        QString liste = k.FremtidigeDatoer;
        // The last character is the list's closing comma; left in place, it would become a
        // dangling ", linje" below. A list " 3, 5," thus ends as " 3, linje 5", and the sentence
        // reads "i linje 3, linje 5".
        liste.chop(1);
        liste.replace(QLatin1Char(','), QStringLiteral(", linje"));
        const QString saetning = QStringLiteral("Posteringsdatoen i linje%1 ligger efter dags dato.").arg(liste);
        return TBogfoeringsadvarsel{saetning + QStringLiteral("\r\n\r\n") + txt::OenskerDuAtFortsaette(), saetning};
    }
    case 1: {
        if (!k.Kladde || !k.Egenskaber || !k.Tilstand) return std::nullopt;
        const TKladde& kl = *k.Kladde;
        QString w;
        if (k.Egenskaber->Advarsel && k.Kontoplanen) w = Fortegnsadvarsler(kl, *k.Kontoplanen);
        QString genbrugte;
        TjekGenbrugteBilagsnr(k.Mappe, kl, genbrugte,
                              k.Kontoplanen ? driftStatusKonti(*k.Kontoplanen) : std::vector<int>{},
                              static_cast<quint32>(k.Tilstand->AntalVedAfslutning));
        // Trailing line breaks go first, so a text of nothing else counts as no warning and the
        // question's own blank line is not widened.
        while (genbrugte.endsWith(QLatin1Char('\n')) || genbrugte.endsWith(QLatin1Char('\r')))
            genbrugte.chop(1);
        if (!genbrugte.isEmpty()) w += (w.isEmpty() ? QString() : QStringLiteral("\r\n")) + genbrugte;
        if (w.isEmpty()) return std::nullopt;
        return TBogfoeringsadvarsel{w + QStringLiteral("\r\n\r\n") + txt::OenskerDuAtFortsaette(), w};
    }
    case 2:
        if (k.KladdeAdvarsler.isEmpty()) return std::nullopt;
        return TBogfoeringsadvarsel{k.KladdeAdvarsler + QStringLiteral("\r\n") + txt::OenskerDuAtFortsaette(),
                                    k.KladdeAdvarsler};
    default:
        return std::nullopt;
    }
}

// Needs k.Kladde set, since it is dereferenced at once, and lets exceptions through to the caller.
// BogfoerKassekladde takes care of both.
bool BogfoerKladde(TBogfoeringsKontekst& k) {
    using namespace bogfoering;
    TKladde& kl = *k.Kladde;
    kraevRegnskab(k);

    status(k, QStringLiteral("Tjekker kassekladde.."));
    // A last row without amounts is not counted. One such row gives 1 - 1 = 0 and an empty grid 0
    // - 1 = -1, hence the test for <= 0.
    if (kl.AntalLinjer() - (SidsteKladdelinjeTom(kl) ? 1 : 0) <= 0) {
        k.Svarer.Besked(QStringLiteral("Der er ingen poster at bogføre."), kBogfoer,
                        MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (!KladdeHarFil(kl, k.Svarer)) return false;

    // Carries the prepared run past the questions to SkrivKladdekoersel; a declined warning
    // returns before that call and the prepared run is dropped.
    TKladdekoersel koersel;
    if (!ForberedKladdekoersel(k, koersel)) return false;
    // Each warning is asked through the page's answerer; a declined one is marked under the grid.
    for (int nr = 0; nr < kAntalBogfoeringsadvarsler; ++nr) {
        const std::optional<TBogfoeringsadvarsel> a = Bogfoeringsadvarsel(k, nr);
        if (a && !spoergAdvarsel(k, a->Spoergsmaal)) {
            if (k.VisFejllinjer) k.VisFejllinjer(a->Fejllinjer);
            return false;
        }
    }
    return SkrivKladdekoersel(k, koersel);
}

bool BogfoerKassekladde(TBogfoeringsKontekst& k) {
    using namespace bogfoering;
    if (!k.Kladde) return false;
    TKladde& kl = *k.Kladde;
    try {
        if (!KladdeHarFil(kl, k.Svarer)) {
            k.Svarer.Besked(QStringLiteral("Kladden skal gemmes for at kunne bogføres."), txt::Information(),
                      MB_OK | MB_ICONINFORMATION);
            return false;
        }
        if (!KanBogfoere(k)) return false;
        // Both lists are emptied before the check, or entries from an earlier attempt could raise
        // warnings 0 and 2 again.
        k.FremtidigeDatoer.clear();
        k.KladdeAdvarsler.clear();
        // A TjekKladde hook replaces the built-in check entirely. It must fill both lists itself,
        // and when it refuses, no error lines are marked from here.
        if (k.TjekKladde) {
            if (!k.TjekKladde(k.FremtidigeDatoer, k.KladdeAdvarsler)) return false;
        } else {
            // The journal check over the open set, its errors listed under the grid.
            TKladdeTjekKontekst t;
            t.Kladde = &kl;
            t.Kontoplanen = k.Kontoplanen;
            t.Egenskaber = k.Egenskaber;
            t.Salgsbilag = k.Salgsbilag;
            t.Koebsbilag = k.Koebsbilag;
            QStringList fejl;
            if (!TjekKladde(t, k.Svarer, fejl, k.FremtidigeDatoer, k.KladdeAdvarsler)) {
                if (k.VisFejllinjer) k.VisFejllinjer(fejl.join(QLatin1Char('\r')));
                return false;
            }
        }
        // A blank ValgtKladde falls back to a name made from the journal's file. "Standard" or no
        // name leaves the question without a name, while "Butik" gives: kassekladden "Butik"?
        const QString navn =
            kl.ValgtKladde.trimmed().isEmpty() ? kladdenavn(kl.AktuelKladdefil) : kl.ValgtKladde;
        const QString del = (navn.isEmpty() || navn == QLatin1String("Standard"))
                                ? QString()
                                : QStringLiteral(" \"%1\"").arg(navn);
        // The second button is the default, so pressing Enter at once does not post; an answer
        // other than IDYES ends the command.
        if (k.Svarer.Besked(QStringLiteral("Ønsker du at bogføre kassekladden%1?").arg(del),
                            QStringLiteral("Bogfør kassekladde"),
                            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return false;
        return BogfoerKladde(k);
    } catch (const AbortError&) {
        // An AbortError ends the command without a message, unlike the KvistError below. Both
        // handlers call Timeglas(false), because the throw may have skipped the call that would
        // have done so.
        if (k.Timeglas) k.Timeglas(false);
        return false;
    } catch (const KvistError& fejl) {
        if (k.Timeglas) k.Timeglas(false);
        k.Svarer.Besked(fejl.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
}

} // namespace kvist
