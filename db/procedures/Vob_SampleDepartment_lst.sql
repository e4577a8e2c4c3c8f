-- The sample departments named in the language, by their code.
CREATE PROCEDURE Vob_SampleDepartment_lst @LANG_CODE AS
SELECT SDP_Code, SDP_Desc
FROM Vob_SampleDepartment
WHERE Language_Code = @LANG_CODE
ORDER BY SDP_Code;
