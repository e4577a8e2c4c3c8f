-- Links a stored file to a cost line. A link to a file that is not stored is refused, so no link
-- points at nothing.
CREATE PROCEDURE DC_Cost_LinkedEmail_ins @dc_eml_id, @trans_code, @dcc_type, @dc_eml_zip_id, @subject,
                                         @sender_address, @recipients, @sender_name, @attachments,
                                         @creation_time datetime, @creator AS
SELECT raise_error(50003, 'The linked file is not stored')
WHERE NOT EXISTS (SELECT 1 FROM DC_Cost_LinkedEmailZip WHERE DC_EML_ZIP_ID = @dc_eml_zip_id);
INSERT INTO DC_Cost_LinkedEmail (DC_EML_ID, TRANS_Code, DCC_type, DC_EML_ZIP_ID, EML_Subject,
                                 EML_SenderEmailAddress, EML_To, EML_SenderName, EML_Attachements,
                                 EML_CreationTime, Z_Creator, Z_last_upd, iConcurrency)
VALUES (@dc_eml_id, @trans_code, @dcc_type, @dc_eml_zip_id, @subject, @sender_address, @recipients,
        @sender_name, @attachments, @creation_time, @creator, getdate(), 0);
