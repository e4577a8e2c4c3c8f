-- One mail of an account, with its direction ('O' or 'I'), status, type, subject and dates.
CREATE PROCEDURE EML_Mail_ins @EML_Code, @EAC_Code, @EML_Mailbox, @EML_MailStatus, @EML_MailType, @EML_MailLink,
    @EML_Subject, @EML_Charset, @EML_AppStatus, @EML_DateReceived, @EML_DateToSend, @EML_DateSent, @Z_Creator AS
INSERT INTO EML_Mail (EML_Code, EAC_Code, EML_Mailbox, EML_MailStatus, EML_MailType, EML_MailLink, EML_Subject,
                      EML_Charset, EML_AppStatus, EML_DateReceived, EML_DateToSend, EML_DateSent, Z_Creator)
VALUES (@EML_Code, @EAC_Code, @EML_Mailbox, @EML_MailStatus, @EML_MailType, @EML_MailLink, @EML_Subject,
        @EML_Charset, @EML_AppStatus, @EML_DateReceived, @EML_DateToSend, @EML_DateSent, @Z_Creator);
