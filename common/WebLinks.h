#pragma once

#include <QString>

// Every outside address the program opens, in one table. The maker's own site is a
// reserved example domain; the others are public pages of the bodies the screens name.
namespace WebLinks {

// The maker's home page.
inline const QString MakerHome = QStringLiteral("https://www.kestrune.example");
// The download of the maker's other product.
inline const QString BrevalonDownload = QStringLiteral("https://www.kestrune.example/Brevalon.zip");
// The professional association whose emblem the about box carries.
inline const QString ProfessionalAssociation = QStringLiteral("https://www.ahima.org");
// The federal health department's PDF of the Security Rule, as the Security Rule reader
// offers it.
inline const QString SecurityRulePdf = QStringLiteral(
    "https://www.hhs.gov/sites/default/files/ocr/privacy/hipaa/administrative/securityrule/securityrulepdf.pdf");

} // namespace WebLinks
