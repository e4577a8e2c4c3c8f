-- Creates a sample document with its group, flags, spare values and creator, and its English
-- text row; the price, currency, unit and category follow with Vob_SampleDoc_ins2. Every other
-- language gets a text row holding the English text, which its translator then translates: a
-- sample without a text in a language cannot be opened in it. The English row comes last, so the
-- call counts its one row.
CREATE PROCEDURE Vob_E_SampleDoc_ins2 @SD_CODE, @SDG_CODE, @SD_desc, @internet_flag, @drop_flag, @drop_date date, @spare1, @spare2, @spare3, @spare4, @login AS
INSERT INTO Vob_SampleDoc (SD_code, SDG_code, internet_flag, drop_flag, drop_date, spare1_varchar,
                           spare2_varchar, spare3_real, spare4_real, iConcurrency, Z_creation, Z_creator)
VALUES (@SD_CODE, @SDG_CODE, COALESCE(@internet_flag, ''), COALESCE(@drop_flag, ''), @drop_date, @spare1,
        @spare2, @spare3, @spare4, 1, getdate(), @login);
INSERT INTO Vob_E_SampleDoc (ESD_code, SD_code, Language_Code, SD_desc)
SELECT (SELECT COALESCE(MAX(ESD_code), 0) FROM Vob_E_SampleDoc)
           + (SELECT COUNT(*) FROM Language L2 WHERE L2.Language_Code <> 'E' AND L2.Language_Code <= L.Language_Code),
       @SD_CODE, L.Language_Code, @SD_desc
FROM Language L
WHERE L.Language_Code <> 'E';
INSERT INTO Vob_E_SampleDoc (ESD_code, SD_code, Language_Code, SD_desc)
VALUES ((SELECT COALESCE(MAX(ESD_code), 0) + 1 FROM Vob_E_SampleDoc), @SD_CODE, 'E', @SD_desc);
