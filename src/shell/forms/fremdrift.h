#pragma once

// A modal progress dialog for a long piece of work of the main window: while it runs, the window's
// events reach only the dialog, so nothing the work reads can be changed meanwhile; its "Annuller"
// asks the work to stop at its next step.

#include <QCoreApplication>
#include <QProgressDialog>
#include <QString>
#include <QWidget>
#include <algorithm>

#include "foundation/texts.h"
#include "platform/gui/window_place.h"

namespace kvist {

class TFremdrift {
public:
    TFremdrift(QWidget* parent, const QString& titel, const QString& tekst, qint64 total)
        : m_dialog(tekst, txt::Annuller(), 0, kSkala, parent), m_total(std::max<qint64>(total, 1)) {
        m_dialog.setObjectName(QStringLiteral("dlgFremdrift"));
        m_dialog.setWindowTitle(titel);
        GivTitlenPlads(m_dialog);
        m_dialog.setWindowModality(Qt::ApplicationModal);
        m_dialog.setMinimumDuration(0);
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
        m_dialog.setValue(0);
    }
    // Moves the bar on by trin units; false once the user has asked to stop.
    bool Trin(qint64 trin) {
        m_udfoert += trin;
        Saet(m_udfoert);
        return !m_dialog.wasCanceled();
    }
    // Puts the bar at udfoert units; false once the user has asked to stop.
    bool Saet(qint64 udfoert) {
        m_udfoert = udfoert;
        const int v = static_cast<int>(std::min<qint64>(kSkala, udfoert * kSkala / m_total));
        if (v != m_dialog.value()) m_dialog.setValue(v);
        QCoreApplication::processEvents();
        return !m_dialog.wasCanceled();
    }
    QProgressDialog& Dialog() { return m_dialog; }

private:
    static constexpr int kSkala = 1000;
    QProgressDialog m_dialog;
    qint64 m_total;
    qint64 m_udfoert = 0;
};

} // namespace kvist
