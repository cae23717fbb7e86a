// Helpers of the multi-file print tests: texts for comparisons, the titles
// and controls of the list and settings dialogs, list steps and the pages
// of the PDF the print wrote.
#pragma once

#include "platform/templatedialog.h"
#include "tests/support/dialogantworten.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace mehrfachdruckhilfe
{

/// A list as one text, for comparisons that show what differs.
inline std::string txt(const QStringList& l) { return "[" + l.join(QStringLiteral(" ; ")).toStdString() + "]"; }
inline std::string txt(const QString& s) { return s.toStdString(); }

inline const QString kListentitel = QStringLiteral("Mehrere Dateien drucken (");
inline const QString kEinstellungstitel = QStringLiteral("Mehrere Dateien drucken");

/// A message box's text in the program's own form: lines joined by "|",
/// one "|" at the end.
inline QString meldungstext(QString t)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
    t.replace(QLatin1Char('\n'), QLatin1Char('|'));
    t = t.trimmed();
    if (!t.endsWith(QLatin1Char('|')))
        t += QLatin1Char('|');
    return t;
}

/// The id of the first control of the dialog of type `typ` after the one
/// with id `nach` (0: from the start); 0 when there is none.
inline int naechstes(platform::TemplateDialog& d, platform::DialogControlType typ, int nach = 0)
{
    bool dahinter = nach == 0;
    for (int id : d.ids()) {
        if (dahinter && d.type(id) == typ)
            return id;
        if (id == nach)
            dahinter = true;
    }
    return 0;
}

/// The texts of the list box of the list dialog.
inline QStringList listeneintraege(platform::TemplateDialog& d)
{
    QStringList e;
    const int liste = naechstes(d, platform::DialogControlType::ListBox);
    for (int i = 0; i < d.itemCount(liste); ++i)
        e << d.itemText(liste, i);
    return e;
}

/// A list step: presses the button captioned `text`.
inline std::function<void(platform::TemplateDialog&)> knopfdruecken(const QString& text)
{
    return [text](platform::TemplateDialog& d) {
        const int id = antwort::knopf(d, text);
        ASSERT_NE(id, 0) << text.toStdString();
        EXPECT_TRUE(d.click(id)) << text.toStdString();
    };
}

/// Pages of a PDF; -1 without pdfinfo.
inline int pdfseiten(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForStarted() || !p.waitForFinished(60000))
        return -1;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                          .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace mehrfachdruckhilfe
