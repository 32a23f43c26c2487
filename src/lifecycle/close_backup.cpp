/*
 * Splits the backup at closing into a decision and its execution. The settings give the switches
 * and today's date, the planner turns them and the set's stamps into a plan, asking the user if
 * needed, and the last function carries the plan out through the caller's hooks. The plan must be
 * made before the set is saved and run afterwards, so Cancel costs nothing and the backup holds
 * the saved state.
 */
#include "lifecycle/close_backup.h"

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/file_write.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "ledger/integrity.h"
#include "lifecycle/backup_archive.h"
#include "lifecycle/backup_set.h"
#include "lifecycle/backup_texts.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "sets/set_files.h"

namespace kvist {

namespace {

const QString kPaamindelse = QStringLiteral("Ønsker du at lave en sikkerhedskopi, før regnskabet lukkes?");
const QString kPaamindelseTitel = txt::OpretSikkerhedskopiTitel();

// A 0 for the last backup makes the reminder due once postings exist; a 0 for the last posting run
// keeps it silent.
double dagstal(const QString& tekst) {
    double v = 0;
    return TryStrToFloat(tekst, v) ? v : 0;
}

} // namespace

bool AutoBackup(const QString& saetmappe) {
    const QString m = AddBackslash(saetmappe);
    try {
        QString sti, navn;
        const QString regnskab = FilIMappe(m, kRegnskabFil);
        LaesVaerdi(regnskab, QStringLiteral("BUSti"), sti);
        LaesVaerdi(regnskab, QStringLiteral("Navn"), navn);
        if (sti.trimmed().isEmpty() || !MappeErSkrivbar(sti)) return false;
        if (TjekRegnskabsfiler(m, nullptr).kode != rfOK) return false;
        const SaetBackupNavn arkiv = SaetBackupFilnavn(sti, m, navn);
        TBackupFile bf;
        return OpretSaetBackup(m, arkiv.arkiv, buFileVer5, Now(), bf).ok;
    } catch (const KvistError&) {
        // Any failure is the caller's cue to offer the backup dialog.
        return false;
    }
}

TLukningsKopi LukningsKopiFraIndstillinger() {
    TLukningsKopi k;
    const QString sektion = QString::fromLatin1(IndstillingSektion);
    k.autoBU = RegIni().readBool(sektion, QStringLiteral("AutoBU"), true);
    // The hooks stay empty here; the caller fills them in.
    k.buDage = static_cast<int>(RegIni().readInteger(sektion, QStringLiteral("BUDage"), 7));
    k.idag = Today();
    return k;
}

TLukningsKopiPlan PlanlaegKopiVedLukning(const QString& mappe, bool skrivebeskyttet, const QString& sidsteBF,
                                         const QString& sidsteBU, const TLukningsKopi& kopi,
                                         BeskedSvarer& svarer) {
    TLukningsKopiPlan plan;
    const QString nr = LastFolderName(mappe);
    const bool positiv = !nr.isEmpty() && nr != QStringLiteral("-3") && nr != QStringLiteral("-2") &&
                         nr != QStringLiteral("-1") && nr != QStringLiteral("0");
    if (kopi.autoBU && !skrivebeskyttet && positiv) {
        plan.autoKopi = true;
        // Settled before the backup is tried: if it fails, the dialog takes its place, not a later
        // offer.
        plan.tilbydKopi = false;
    }
    if (kopi.buDage != 0 && !kopi.autoBU && !skrivebeskyttet) {
        const double bf = dagstal(sidsteBF);
        const double bu = dagstal(sidsteBU);
        // With bu 45000 and 7 days, day 45007 is still silent and 45008 asks, provided bf is above
        // 45000.
        if (kopi.idag > bu + kopi.buDage && bu < bf) {
            const int svar = svarer.Besked(kPaamindelse, kPaamindelseTitel, MB_YESNOCANCEL | MB_ICONQUESTION);
            if (svar == IDCANCEL) {
                plan.fortsaet = false;
                return plan;
            }
            // No changes nothing in the plan, so a later step may still offer a backup.
            if (svar == IDYES) {
                plan.dialog = true;
                plan.tilbydKopi = false;
            }
        }
    }
    return plan;
}

void UdfoerKopiVedLukning(const TLukningsKopiPlan& plan, const TLukningsKopi& kopi) {
    // A missing autoBackup hook counts as a failed one and leads to the dialog.
    if (plan.autoKopi && !(kopi.autoBackup && kopi.autoBackup()) && kopi.sikkerhedskopi) kopi.sikkerhedskopi();
    if (plan.dialog && kopi.sikkerhedskopi) kopi.sikkerhedskopi();
}

} // namespace kvist
