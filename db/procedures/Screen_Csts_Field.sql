-- One translated text of a screen: the packed title, column titles or messages a grid loads.
CREATE PROCEDURE Screen_Csts_Field @screen, @language, @field AS
SELECT LOCAL_TEXT
FROM Screen_Constants
WHERE Screen_Name = @screen AND Language_Code = @language AND FIELD_NAME = @field;
