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

// The federal health department (HHS) and its Office for Civil Rights.
inline const QString OfficeForCivilRights = QStringLiteral("https://www.hhs.gov/ocr/index.html");
inline const QString HipaaPrivacyPages = QStringLiteral("https://www.hhs.gov/hipaa/index.html");
// The Security Rule guidance page, which lists the educational paper series.
inline const QString SecurityRuleGuidance =
    QStringLiteral("https://www.hhs.gov/hipaa/for-professionals/security/guidance/index.html");
// The guidance on risk analysis. It also stands for the risk management plan template,
// whose own address has not stayed put.
inline const QString RiskAnalysisGuidance = QStringLiteral(
    "https://www.hhs.gov/hipaa/for-professionals/security/guidance/guidance-risk-analysis/index.html");
inline const QString BreachNotificationRule =
    QStringLiteral("https://www.hhs.gov/hipaa/for-professionals/breach-notification/index.html");
// The public list of reported breaches of health information.
inline const QString BreachReports = QStringLiteral("https://ocrportal.hhs.gov/ocr/breach/breach_report.jsf");
// The Centers for Medicare & Medicaid Services.
inline const QString Cms = QStringLiteral("https://www.cms.gov");

// The national standards institute (NIST): the Security Rule resource guide (Special
// Publication 800-66 Revision 1), the risk management guide (800-30, the 2002 edition)
// and the list of its special publications.
inline const QString NistSp800_66r1 =
    QStringLiteral("https://nvlpubs.nist.gov/nistpubs/Legacy/SP/nistspecialpublication800-66r1.pdf");
inline const QString NistSp800_30 =
    QStringLiteral("https://nvlpubs.nist.gov/nistpubs/Legacy/SP/nistspecialpublication800-30.pdf");
inline const QString NistSpecialPublications = QStringLiteral("https://csrc.nist.gov/publications/sp800");

// The Workgroup for Electronic Data Interchange.
inline const QString Wedi = QStringLiteral("https://www.wedi.org");

// The final Omnibus Rule as published, 78 FR 5566 (January 25, 2013).
inline const QString OmnibusFinalRule =
    QStringLiteral("https://www.govinfo.gov/content/pkg/FR-2013-01-25/pdf/2013-01073.pdf");
// The proposed rule of July 14, 2010 on the HITECH modifications, 75 FR 40868.
inline const QString HitechProposedRule =
    QStringLiteral("https://www.govinfo.gov/link/fr/75/40868?link-type=pdf");
// The two associations' home pages: their pages on the Omnibus Rule move too often to ship.
inline const QString AmericanMedicalAssociation = QStringLiteral("https://www.ama-assn.org");
inline const QString AmericanDentalAssociation = QStringLiteral("https://www.ada.org");

} // namespace WebLinks
